#pragma once
// Scene fields that hold configuration assets name the asset under settings/ ("files/game_data.json");
// the asset is read when the scene file is.
#include <optional>

#include "persistence/data_keys.h"
#include "persistence/default_game_data.h"
#include "persistence/file_settings.h"
#include "platform/core/field_codec.h"

namespace lumen {

/// Reads the asset `j` names with `load`; throws FieldError when it is not a name or not usable.
template <class T, class Load>
T ReadConfigAsset(const nlohmann::json& j, Load load) {
  if (!j.is_string()) throw FieldError(std::string("expected the name of a settings asset, found ") + JsonTypeName(j));
  auto asset = load(j.get<std::string>());
  if (!asset) throw FieldError("settings asset \"" + j.get<std::string>() + "\" cannot be used (see the error above)");
  return *asset;
}

template <>
struct FieldCodec<FileSettings> {
  static std::string Name() { return "FileSettings asset"; }
  static void Read(FileSettings& v, const nlohmann::json& j, FieldContext&) {
    v = ReadConfigAsset<FileSettings>(j, FileSettings::LoadAsset);
  }
  static nlohmann::json Write(const FileSettings& v) {
    return {{"fileName", v.fileName}, {"filePath", static_cast<int>(v.filePath)}};
  }
  static void Copy(FileSettings& d, const FileSettings& s, const Remap&) { d = s; }
};

template <>
struct FieldCodec<DataKeys> {
  static std::string Name() { return "DataKeys asset"; }
  static void Read(DataKeys& v, const nlohmann::json& j, FieldContext&) {
    v = ReadConfigAsset<DataKeys>(j, DataKeys::LoadAsset);
  }
  static nlohmann::json Write(const DataKeys&) { return "DataKeys"; }
  static void Copy(DataKeys& d, const DataKeys& s, const Remap&) { d = s; }
};

/// Null leaves the defaults absent.
template <>
struct FieldCodec<std::optional<DefaultGameData>> {
  static std::string Name() { return "DefaultGameData asset or null"; }
  static void Read(std::optional<DefaultGameData>& v, const nlohmann::json& j, FieldContext&) {
    if (j.is_null())
      v.reset();
    else
      v = ReadConfigAsset<DefaultGameData>(j, DefaultGameData::LoadAsset);
  }
  static nlohmann::json Write(const std::optional<DefaultGameData>& v) {
    return v ? nlohmann::json("DefaultGameData") : nlohmann::json(nullptr);
  }
  static void Copy(std::optional<DefaultGameData>& d, const std::optional<DefaultGameData>& s, const Remap&) { d = s; }
};

}  // namespace lumen
