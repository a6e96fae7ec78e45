#pragma once
// How each field type is read from a scene file, written for printing, and copied by
// Instantiate. Specialise FieldCodec for new field types; any type that nlohmann-json can
// convert works as a plain value.
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/named_enum.h"
#include "platform/core/object.h"

namespace lumen {

/// A field value that does not fit its field; the loader adds file, object path and field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string DemangledName(const std::type_info& t);

/// State shared by the reads of one file: references resolve after every object exists.
struct FieldContext {
  std::function<GameObject*(const std::string& path)> findObject;
  struct Fixup {
    std::string location;  // "object path: field"
    std::function<void()> apply;
  };
  std::vector<Fixup> fixups;
  std::string location;
  void Later(std::function<void()> fn) { fixups.push_back({location, std::move(fn)}); }
};

/// Original → copy, for the objects and components of a tree being instantiated.
struct Remap {
  std::unordered_map<const Object*, Object*> map;
  Object* Map(const Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? const_cast<Object*>(o) : it->second;
  }
};

const char* JsonTypeName(const nlohmann::json& j);
/// The value of an integer JSON number inside [lo, hi]; FieldError "out of range" otherwise.
int64_t CheckedInteger(const nlohmann::json& j, int64_t lo, uint64_t hi);
/// A finite JSON number no larger in size than `limit`; FieldError "out of range" otherwise.
double CheckedNumber(const nlohmann::json& j, double limit);

template <class T, class = void>
struct FieldCodec {
  static std::string Name() { return DemangledName(typeid(T)); }
  static void Read(T& v, const nlohmann::json& j, FieldContext&) {
    try {
      v = j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw FieldError(std::string("expected ") + Name() + ", found " + JsonTypeName(j) + " (" + e.what() + ")");
    }
  }
  static nlohmann::json Write(const T& v) { return nlohmann::json(v); }
  static void Copy(T& d, const T& s, const Remap&) { d = s; }
};

template <>
struct FieldCodec<bool> {
  static std::string Name() { return "bool"; }
  static void Read(bool& v, const nlohmann::json& j, FieldContext&) {
    if (!j.is_boolean()) throw FieldError(std::string("expected true or false, found ") + JsonTypeName(j));
    v = j.get<bool>();
  }
  static nlohmann::json Write(bool v) { return v; }
  static void Copy(bool& d, bool s, const Remap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string Name() { return sizeof(T) > 4 ? "int64" : "int"; }
  static void Read(T& v, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number_integer()) throw FieldError(std::string("expected an integer, found ") + JsonTypeName(j));
    v = static_cast<T>(CheckedInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  static nlohmann::json Write(T v) { return v; }
  static void Copy(T& d, T s, const Remap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string Name() { return "float"; }
  static void Read(T& v, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number()) throw FieldError(std::string("expected a number, found ") + JsonTypeName(j));
    v = static_cast<T>(CheckedNumber(j, std::numeric_limits<T>::max()));
  }
  static nlohmann::json Write(T v) { return v; }
  static void Copy(T& d, T s, const Remap&) { d = s; }
};

/// An enumeration is written by an enumerator's name ("Sliced") or its number; either must be
/// one of the names declared next to the enumeration (named_enum.h).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static_assert(NamedEnum<T>, "declare the enumeration's names next to it with LUMEN_ENUM_NAMES");
  static std::string Name() { return DemangledName(typeid(T)); }
  static void Read(T& v, const nlohmann::json& j, FieldContext&) {
    const EnumNames<T>& names = NamesOf<T>();
    if (j.is_string()) {
      const auto found = names.Find(j.get<std::string>());
      if (!found) throw FieldError(j.dump() + " is not a " + Name() + "; expected one of " + names.List());
      v = *found;
      return;
    }
    if (!j.is_number_integer())
      throw FieldError(std::string("expected a ") + Name() + " name or number, found " + JsonTypeName(j));
    const int64_t n = CheckedInteger(j, INT32_MIN, INT32_MAX);
    for (const auto& [value, name] : names.entries())
      if (static_cast<int64_t>(value) == n) {
        v = value;
        return;
      }
    throw FieldError(j.dump() + " is no " + Name() + "; expected one of " + names.List());
  }
  static nlohmann::json Write(T v) { return static_cast<int64_t>(v); }
  static void Copy(T& d, T s, const Remap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static std::string Name() { return "string"; }
  static void Read(std::string& v, const nlohmann::json& j, FieldContext&) {
    if (!j.is_string()) throw FieldError(std::string("expected a string, found ") + JsonTypeName(j));
    v = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
  static void Copy(std::string& d, const std::string& s, const Remap&) { d = s; }
};

/// Vectors and colours are arrays of numbers: [x, y], [x, y, z], [r, g, b] or [r, g, b, a].
void ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, const char* what);

template <>
struct FieldCodec<Vector2> {
  static std::string Name() { return "Vector2"; }
  static void Read(Vector2& v, const nlohmann::json& j, FieldContext&) { ReadFloats(j, &v.x, 2, 2, "[x, y]"); }
  static nlohmann::json Write(Vector2 v) { return {v.x, v.y}; }
  static void Copy(Vector2& d, Vector2 s, const Remap&) { d = s; }
};
template <>
struct FieldCodec<Vector3> {
  static std::string Name() { return "Vector3"; }
  static void Read(Vector3& v, const nlohmann::json& j, FieldContext&) {
    v.z = 0;
    ReadFloats(j, &v.x, 2, 3, "[x, y, z]");
  }
  static nlohmann::json Write(Vector3 v) { return {v.x, v.y, v.z}; }
  static void Copy(Vector3& d, Vector3 s, const Remap&) { d = s; }
};
template <>
struct FieldCodec<Color> {
  static std::string Name() { return "Color"; }
  static void Read(Color& v, const nlohmann::json& j, FieldContext&);
  static nlohmann::json Write(Color v) { return {v.r, v.g, v.b, v.a}; }
  static void Copy(Color& d, Color s, const Remap&) { d = s; }
};

/// A reference is the path of an object in the same file ("/Root/Child"), or null. For a
/// component type, the first component of that type on the object.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string Name() { return "Ref<" + DemangledName(typeid(T)) + ">"; }
  static void Read(Ref<T>& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError(std::string("expected an object path or null, found ") + JsonTypeName(j));
    std::string path = j.get<std::string>();
    Ref<T>* field = &v;
    ctx.Later([field, path, &ctx] {
      GameObject* go = ctx.findObject(path);
      if (!go) throw FieldError("dangling reference: no object at '" + path + "'");
      T* target = nullptr;
      if constexpr (std::is_same_v<T, GameObject>)
        target = go;
      else
        target = go->GetComponent<T>();
      if (!target) throw FieldError("object '" + path + "' has no " + DemangledName(typeid(T)));
      *field = target;
    });
  }
  static nlohmann::json Write(const Ref<T>& v) {
    T* p = v.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return p->Path();
    else
      return p->gameObject()->Path();
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, const Remap& r) {
    T* p = s.get();
    d = p ? dynamic_cast<T*>(r.Map(p)) : nullptr;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Name() { return "list<" + FieldCodec<T>::Name() + ">"; }
  static void Read(std::vector<T>& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) throw FieldError(std::string("expected a list, found ") + JsonTypeName(j));
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const Remap& r) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], r);
  }
};

}  // namespace lumen
