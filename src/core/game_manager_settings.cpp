// The settings file of the game manager: Option/Settings.json in the persistent data folder,
// read once at start-up and rewritten whole on every change of an option.

#include <cmath>
#include <cstdio>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/settings_screen.h"
#include "platform/storage/device.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"
#include "platform/util/event_log.h"

namespace game {
namespace {

engine::Ref<SettingsScreen> currentScreen;

constexpr const char* kOptionFolder = "Option";
constexpr const char* kSettingsFile = "Settings.json";

// The file's record when it is one the game would write; otherwise the reason in `why`.
engine::LoadResult ReadSettings(const std::string& path, OptionSettings& out, std::string& why) {
  return engine::LoadRecord(path, out, &why);
}

}  // namespace

SettingsScreen* SettingsScreen::Current() {
  return currentScreen.Get();
}

void SettingsScreen::Awake() {
  if (!currentScreen) currentScreen = engine::Ref<SettingsScreen>(this);
}

void SettingsScreen::OnDestroy() {
  if (currentScreen.Raw() == this) currentScreen = nullptr;
}

void GameManager::LoadPlayerDate() {
  folderPath = engine::Storage::PathJoin(engine::Storage::DataFolder(), kOptionFolder);
  engine::Storage::CreateDirectory(folderPath);
  filePath = engine::Storage::PathJoin(folderPath, kSettingsFile);

  const OptionSettings defaults =
      DefaultSettings(engine::Device::SystemMemorySizeMb(), engine::Device::GraphicsMemorySizeMb());
  OptionSettings stored = defaults;
  std::string why;
  // Start-up's own writes depend on what an earlier run left; only the player's changes log.
  settingsLoading_ = true;
  switch (ReadSettings(filePath, stored, why)) {
    case engine::LoadResult::kLoaded:
      break;
    case engine::LoadResult::kCorrupt:
      SetAsideSettings(why);
      [[fallthrough]];
    case engine::LoadResult::kMissing:
      stored = defaults;
      WriteSettings(stored);
      break;
  }
  playerSettings = stored;

  if (SettingsScreen* screen = SettingsScreen::Current()) screen->BindSettings(*this, stored);
  // Without a screen (or when its toggle was on already) the level is applied here.
  SaveQuality(stored.qualityLevel);
  SaveBGM(stored.bgmVolume);
  SaveSE(stored.seVolume);
  settingsLoading_ = false;
}

void GameManager::SaveBGM(float volume) {
  if (AudioManager* audio = audioManager.Get()) audio->SetBGM(volume);
  StoreSetting(SettingsMember::kBgm, volume);
}

void GameManager::SaveSE(float volume) {
  if (AudioManager* audio = audioManager.Get()) audio->SetSE(volume);
  StoreSetting(SettingsMember::kSe, volume);
}

void GameManager::SaveQuality(int lv) {
  if (lv != kQualityHigh && lv != kQualityLow) return;
  if (lv == engine::Device::QualityLevel()) return;
  engine::Device::SetQualityLevel(lv);
  StoreSetting(SettingsMember::kQuality, static_cast<float>(lv));
}

void GameManager::StoreSetting(SettingsMember member, float value) {
  if (filePath.empty()) return;  // before start-up read the file, nothing is stored
  // A volume outside 0..1 (or not a number) would make the file unreadable: it is kept in range.
  if (member != SettingsMember::kQuality)
    value = std::isnan(value) ? 0.0f : std::fmin(std::fmax(value, 0.0f), 1.0f);
  OptionSettings onFile = playerSettings;
  std::string why;
  if (ReadSettings(filePath, onFile, why) == engine::LoadResult::kCorrupt) {
    SetAsideSettings(why);
    onFile = playerSettings;
  }
  switch (member) {
    case SettingsMember::kQuality:
      onFile.qualityLevel = static_cast<int>(value);
      break;
    case SettingsMember::kSe:
      onFile.seVolume = value;
      break;
    case SettingsMember::kBgm:
      onFile.bgmVolume = value;
      break;
  }
  playerSettings = onFile;
  WriteSettings(onFile);
}

bool GameManager::WriteSettings(const OptionSettings& settings) {
  engine::Storage::CreateDirectory(folderPath);
  const bool written = engine::SaveRecord(filePath, settings);
  engine::EventLog* log = settingsLoading_ ? nullptr : engine::EventLog::OpenInCurrentWorld();
  if (log) {
    log->Write("options", {{"qualityLevel", settings.qualityLevel},
                           {"seVolume", settings.seVolume},
                           {"bgmVolume", settings.bgmVolume},
                           {"written", written}});
  }
  if (written) {
    settingsWriteReported_ = false;
    return true;
  }
  if (!settingsWriteReported_) {
    settingsWriteReported_ = true;
    std::fprintf(stderr, "isekai: cannot write %s; the options hold until the game ends\n",
                 filePath.c_str());
  }
  return false;
}

void GameManager::SetAsideSettings(const std::string& why) {
  const std::string kept = engine::Storage::SetAside(filePath);
  if (kept.empty()) {
    std::fprintf(stderr, "isekai: %s: %s; using the default options\n", filePath.c_str(),
                 why.c_str());
  } else {
    std::fprintf(stderr, "isekai: %s: %s; kept as %s, using the default options\n",
                 filePath.c_str(), why.c_str(), kept.c_str());
  }
}

}  // namespace game
