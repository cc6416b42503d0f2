/*
 * Keeps tables of callable operations linked from derived to base class, plus one shared set of
 * the names declared by them.
 */
#include "platform/scene/operations.h"

#include <set>

namespace engine {

namespace {

// Stores views and never erases them, so a name's text must last as long as lookups here.
std::set<std::string_view, std::less<>>& DeclaredNames() {
  static std::set<std::string_view, std::less<>> names;
  return names;
}

}  // namespace

OperationTable::OperationTable(const OperationTable* base,
                               std::initializer_list<Operation> operations)
    : base_(base), operations_(operations) {
  for (const Operation& op : operations_) DeclaredNames().insert(op.name);
}

bool OperationTable::IsDeclared(std::string_view name) {
  return DeclaredNames().contains(name);
}

const Operation* OperationTable::Find(std::string_view name) const {
  for (const OperationTable* table = this; table; table = table->base_) {
    for (const Operation& op : table->operations_) {
      if (op.name == name) return &op;
    }
  }
  return nullptr;
}

}  // namespace engine
