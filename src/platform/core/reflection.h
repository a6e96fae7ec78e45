#pragma once
// Registry of component types: their scene-file name, typed fields and scene-bindable methods.
//
//   LUMEN_COMPONENT(GameManager) {
//     t.Base<Behaviour>();
//     t.Field("maxLevel", &GameManager::maxLevel);
//     t.Method("PlayLevel", &GameManager::PlayLevel);
//     t.Inject(&GameManager::Construct);      // resolved from the DI container
//   }
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/di_container.h"
#include "platform/core/field_codec.h"

namespace lumen {

/// A bound call's fixed argument (or the one the raising widget passes).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, ObjectId>;

struct MethodInfo {
  /// ObjectPair: void(GameObject*, GameObject*), bound to two-object notices (liquid contacts).
  enum class Param { None, Bool, Int, Float, String, Object, ObjectPair };
  std::string name;
  Param param = Param::None;
  std::function<void(Component&, const MethodArg&)> call;
  std::function<void(Component&, GameObject*, GameObject*)> callPair;  // ObjectPair only
  bool callsWithoutArgument() const { return param == Param::None; }
  void Call(Component& c, const MethodArg& a) const {
    if (call) call(c, a);
  }
  void CallPair(Component& c, GameObject* a, GameObject* b) const {
    if (callPair) callPair(c, a, b);
  }
};

struct FieldInfo {
  std::string name;
  std::string typeName;  // for messages: "int", "Ref<Button>", "list<string>"
  std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
  std::function<void(Component& dst, const Component& src, const Remap&)> copy;
  /// An enumeration field's names with their numbers (empty for other fields), for tools.
  std::vector<std::pair<int64_t, std::string>> enumerators;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  // Kept as a type_index and resolved on use, so a base may be registered after its derived type;
  // the order between .cpp files is not fixed.
  std::optional<std::type_index> baseType;
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Empty unless the describing block called Inject, and set for this type alone. Test it first:
  // calling an empty std::function throws.
  std::function<void(Component&, DiContainer&)> inject;

  const TypeInfo* base() const;
  /// Searches this type, then its registered bases.
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  /// True when this type is `other` or derives from it (by registration).
  bool IsA(const TypeInfo* other) const;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  template <class T>
  static const TypeInfo* Of() { return Find(std::type_index(typeid(T))); }
  static std::vector<const TypeInfo*> All();
  static TypeInfo& Add(TypeInfo info);

 private:
  struct Tables;
  static Tables& T();
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    // One base only; a second call replaces the first.
    info_.baseType = std::type_index(typeid(B));
    return *this;
  }

  /// A field of T, or of a class T derives from that other code shares and that is not a
  /// registered type itself (GameManager's level-flow state lives in such a base).
  template <class F, class B>
  TypeBuilder& Field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, T>, "the field's class must be T or a base of it");
    using C = FieldCodec<F>;
    FieldInfo f;
    f.name = name;
    f.typeName = C::Name();
    f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      C::Read(static_cast<T&>(c).*member, j, ctx);
    };
    f.write = [member](const Component& c) { return C::Write(static_cast<const T&>(c).*member); };
    f.copy = [member](Component& d, const Component& s, const Remap& r) {
      C::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, r);
    };
    if constexpr (std::is_enum_v<F>)
      for (const auto& [value, n] : NamesOf<F>().entries()) f.enumerators.emplace_back(static_cast<int64_t>(value), n);
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A number field that a file may only set inside [lo, hi] (a pool size, a count).
  template <class F>
    requires std::is_arithmetic_v<F>
  TypeBuilder& Field(std::string name, F T::*member, F lo, F hi) {
    // The plain overload sets up all three closures; only `read` is then replaced, so `write` and
    // `copy` do no range check.
    Field(std::move(name), member);
    FieldInfo& f = info_.fields.back();
    f.read = [member, lo, hi](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      // Read into a local first, so a refused value leaves the member as it was. For an int field
      // with bounds 1 and 64, 64 is accepted and 100 throws "100 is out of range (1..64)".
      F v{};
      FieldCodec<F>::Read(v, j, ctx);
      if (v < lo || v > hi)
        throw FieldError(j.dump() + " is out of range (" + std::to_string(lo) + ".." + std::to_string(hi) + ")");
      static_cast<T&>(c).*member = v;
    };
    return *this;
  }

  // These overloads fix the accepted signatures: the parameter type picks both the Param tag and
  // the conversion made by ArgAs.
  TypeBuilder& Method(std::string name, void (T::*fn)()) {
    return AddMethod(std::move(name), MethodInfo::Param::None,
                     [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
    return AddMethod(std::move(name), MethodInfo::Param::Bool,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(ArgAs<bool>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
    return AddMethod(std::move(name), MethodInfo::Param::Int,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(ArgAs<int>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
    return AddMethod(std::move(name), MethodInfo::Param::Float,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(ArgAs<float>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
    return AddMethod(std::move(name), MethodInfo::Param::String,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(ArgAs<std::string>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
    return AddMethod(std::move(name), MethodInfo::Param::String,
                     [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(ArgAs<std::string>(a)); });
  }

  TypeBuilder& Method(std::string name, void (T::*fn)(GameObject*, GameObject*)) {
    MethodInfo m{std::move(name), MethodInfo::Param::ObjectPair, nullptr, nullptr};
    m.callPair = [fn](Component& c, GameObject* a, GameObject* b) { (static_cast<T&>(c).*fn)(a, b); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  /// The injection operation: each pointer parameter is resolved from the container by type.
  template <class... A>
  TypeBuilder& Inject(void (T::*fn)(A*...)) {
    // A later Inject replaces an earlier one. The Resolve calls are function arguments, so their
    // order is unspecified and must not matter.
    info_.inject = [fn](Component& c, DiContainer& d) { (static_cast<T&>(c).*fn)(d.Resolve<A>()...); };
    return *this;
  }

 private:
  template <class V>
  static V ArgAs(const MethodArg& a) {
    if (const V* v = std::get_if<V>(&a)) return *v;
    if constexpr (std::is_arithmetic_v<V>) {
      if (auto* i = std::get_if<int>(&a)) return static_cast<V>(*i);
      if (auto* f = std::get_if<float>(&a)) return static_cast<V>(*f);
      if (auto* b = std::get_if<bool>(&a)) return static_cast<V>(*b);
    }
    return V{};
  }
  TypeBuilder& AddMethod(std::string name, MethodInfo::Param p, std::function<void(Component&, const MethodArg&)> f) {
    info_.methods.push_back(MethodInfo{std::move(name), p, std::move(f), nullptr});
    return *this;
  }
  TypeInfo& info_;
};

/// Calls the registered method `method` of `c` with `arg` (or none); false when `c` is null or
/// destroyed or its type registers no such method. Screens drive animators and effects this
/// way, whatever component the scene puts there.
bool CallNamed(Component* c, std::string_view method, MethodArg arg = std::monostate{});

template <class T>
TypeInfo& RegisterType(const char* name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo info;
  info.name = name;
  info.type = std::type_index(typeid(T));
  // Decided at compile time, as `new T()` would not compile for an abstract type.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  // Stored before it is described, since the builder keeps a reference and must write into the
  // registry's copy.
  TypeInfo& stored = TypeRegistry::Add(std::move(info));
  TypeBuilder<T> b(stored);
  describe(b);
  return stored;
}

}  // namespace lumen

// ## pastes its operands unexpanded, so the extra level lets macro arguments expand first.
// LUMEN_COMPONENT(GameManager) makes lumenDescribe_GameManager and lumenType_GameManager, so
// `Type` must be a plain identifier without "::".
#define LUMEN_CAT2(a, b) a##b
#define LUMEN_CAT(a, b) LUMEN_CAT2(a, b)
/// Registers component type `Type` under its own name; the block that follows describes it
/// through `t`. Place it in the type's .cpp file, inside namespace lumen.
#define LUMEN_COMPONENT(Type)                                                             \
  static void LUMEN_CAT(lumenDescribe_, Type)(::lumen::TypeBuilder<Type> & t);            \
  [[maybe_unused]] static const ::lumen::TypeInfo& LUMEN_CAT(lumenType_, Type) =          \
      ::lumen::RegisterType<Type>(#Type, &LUMEN_CAT(lumenDescribe_, Type));               \
  static void LUMEN_CAT(lumenDescribe_, Type)([[maybe_unused]] ::lumen::TypeBuilder<Type> & t)
