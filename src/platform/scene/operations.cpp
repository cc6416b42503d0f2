#include "platform/scene/operations.h"

namespace engine {

const Operation* OperationTable::Find(std::string_view name) const {
  for (const OperationTable* table = this; table; table = table->base_) {
    for (const Operation& op : table->operations_) {
      if (op.name == name) return &op;
    }
  }
  return nullptr;
}

}  // namespace engine
