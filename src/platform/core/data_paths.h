#pragma once
// The folders the game reads and writes, in one place. The app sets them once at start from
// --content and --data-dir; each test fixture sets its own with a DataPaths::Scope. Every reader
// (save records, services, art, sounds, prefabs and masks) asks here.
#include <filesystem>

namespace lumen {

class DataPathsScope;

struct DataPaths {
  /// The packaged, read-only content (scenes, settings, art, sounds, generated catalogues).
  std::filesystem::path content = "content";
  /// Where the game writes (prefs, saves/, logs/, the services' files). Empty: not chosen; save
  /// records then use the user's data folder and the services keep their files in memory.
  std::filesystem::path data;
  /// Overrides of content/art and content/sounds (tests with pictures or clips of their own).
  std::filesystem::path art, sounds;

  std::filesystem::path artFolder() const { return art.empty() ? content / "art" : art; }
  std::filesystem::path soundsFolder() const { return sounds.empty() ? content / "sounds" : sounds; }

  /// Copies with one folder changed: DataPaths::Scope s(DataPaths::Get().WithContent(dir));
  DataPaths WithContent(std::filesystem::path dir) const { return With(&DataPaths::content, std::move(dir)); }
  DataPaths WithData(std::filesystem::path dir) const { return With(&DataPaths::data, std::move(dir)); }
  DataPaths WithArt(std::filesystem::path dir) const { return With(&DataPaths::art, std::move(dir)); }
  DataPaths WithSounds(std::filesystem::path dir) const { return With(&DataPaths::sounds, std::move(dir)); }

  /// The folders in use (a copy: safe on worker threads).
  static DataPaths Get();
  /// Main thread, before anything reads a file.
  static void Set(DataPaths paths);

  /// Sets folders for its lifetime and brings back the ones before it (test fixtures).
  using Scope = DataPathsScope;

 private:
  DataPaths With(std::filesystem::path DataPaths::*field, std::filesystem::path dir) const {
    DataPaths copy = *this;
    copy.*field = std::move(dir);
    return copy;
  }
};

class DataPathsScope {
 public:
  explicit DataPathsScope(DataPaths paths) : saved_(DataPaths::Get()) { DataPaths::Set(std::move(paths)); }
  ~DataPathsScope() { DataPaths::Set(std::move(saved_)); }
  DataPathsScope(const DataPathsScope&) = delete;
  DataPathsScope& operator=(const DataPathsScope&) = delete;

 private:
  DataPaths saved_;
};

}  // namespace lumen
