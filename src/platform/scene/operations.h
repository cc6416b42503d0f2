#pragma once
// Operations that can be called by name on a behaviour: scheduled calls and animation events
// look them up here. Each behaviour class registers its own table, chained to its base class.

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;

using OperationFn = void (*)(Behaviour& self, std::string_view argument);

// One named operation. `name` must outlive the table (string literals do).
struct Operation {
  std::string_view name;
  OperationFn fn = nullptr;

  // Wraps a member operation taking no argument or one text argument:
  //   Operation::Of<&UnitBace::Die>("Die")
  template <auto Method>
  static Operation Of(std::string_view name);
};

class OperationTable {
 public:
  OperationTable(const OperationTable* base, std::initializer_list<Operation> operations);

  // The operation of that name on this class or its bases, or nullptr.
  const Operation* Find(std::string_view name) const;

  // Whether any table made so far has an operation of that name (the data loader's check of
  // animation event names; registering a component type makes its class's table).
  static bool IsDeclared(std::string_view name);

 private:
  const OperationTable* base_;
  std::vector<Operation> operations_;
};

namespace detail {
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
  using type = C;
};
}  // namespace detail

template <auto Method>
Operation Operation::Of(std::string_view name) {
  using Class = typename detail::MemberClass<decltype(Method)>::type;
  Operation op;
  op.name = name;
  op.fn = [](Behaviour& self, std::string_view argument) {
    auto& target = static_cast<Class&>(self);
    if constexpr (std::is_invocable_v<decltype(Method), Class&, std::string_view>) {
      (target.*Method)(argument);
    } else {
      (void)argument;
      (target.*Method)();
    }
  };
  return op;
}

}  // namespace engine
