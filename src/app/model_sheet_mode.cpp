// The model sheet: every unit kind's model, standing and at the hit of its attack, with its
// name, in one PNG (tools/contact_sheet.sh writes docs/images/models.png with it). Reads only
// the models and clips of the data folder; no scene is loaded and no game runs.

#ifdef GAME_HAS_WINDOW

#include <cstdio>
#include <exception>
#include <sstream>

#include "app/mode.h"
#include "app/window_session.h"
#include "platform/anim/anim_library.h"
#include "platform/data/data_error.h"
#include "platform/data/json_file.h"
#include "platform/gfx/model.h"
#include "platform/render/model_sheet.h"
#include "platform/render/window_loop.h"
#include "platform/scene/world.h"

namespace app {
namespace {

// Only --model-sheet selects this mode, because Wants looks at the file name alone; the other
// flags just fill in fields.
void AddFlags(CLI::App& cli, Options& o) {
  ModelSheetOptions& m = o.modelSheet;
  cli.add_option("--model-sheet", m.file,
                 "Write every unit kind's model, standing and attacking, to this PNG and exit");
  cli.add_option("--kinds", m.kinds, "With --model-sheet: only these kinds, KIND,KIND,...");
  cli.add_option("--cell", m.cell, "With --model-sheet: pixels of one picture (default 128)")
      ->check(CLI::Range(32, 1024));
  cli.add_option("--columns", m.columns, "With --model-sheet: kinds a row (default 6)")
      ->check(CLI::Range(1, 32));
  cli.add_option("--poses", m.poses,
                 "With --model-sheet: rows of these poses of each kind instead, STATE@SECONDS,...");
}

bool Wants(const Options& o) {
  return !o.modelSheet.file.empty();
}

// A --kinds list replaces the one in GameConf.json, which is then not read at all. Order and
// duplicates are kept and empty entries dropped, so "A,,B" gives A and B.
std::vector<std::string> Kinds(const Options& o) {
  std::vector<std::string> kinds;
  if (!o.modelSheet.kinds.empty()) {
    std::stringstream list(o.modelSheet.kinds);
    for (std::string kind; std::getline(list, kind, ',');) {
      if (!kind.empty()) kinds.push_back(kind);
    }
    return kinds;
  }
  const auto conf = engine::JsonFile::Read(o.common.contentDir + "/GameConf.json");
  for (const auto& kind : conf.at("unitList")) kinds.push_back(kind.get<std::string>());
  return kinds;
}

std::vector<engine::ModelSheet::Pose> Poses(const std::string& text) {
  std::vector<engine::ModelSheet::Pose> poses;
  std::stringstream list(text);
  for (std::string item; std::getline(list, item, ',');) {
    const size_t at = item.find('@');
    engine::ModelSheet::Pose pose;
    pose.state = item.substr(0, at);
    if (at != std::string::npos) pose.seconds = std::stof(item.substr(at + 1));
    poses.push_back(pose);
  }
  return poses;
}

int Run(const Options& options) {
  const ModelSheetOptions& m = options.modelSheet;
  engine::World world;
  try {
    engine::AnimLibrary::Instance().SetDataDir(options.common.contentDir);
    engine::ModelLibrary::Instance().LoadFolder(options.common.contentDir + "/models");
    // Read before the window loop exists, so a broken unit list ends the run without creating a
    // window.
    const std::vector<std::string> kinds = Kinds(options);
    engine::WindowLoopConfig config;
    // The loop is made for drawing into a file: its window stays hidden, and without vsync no
    // frame waits for the display.
    config.window.hidden = true;
    config.window.vsync = false;
    engine::WindowLoop loop(world, config);
    // The sheet shows every part unless --quality asks for a lower level.
    loop.SetQualityLevel(options.window.quality >= 0 ? options.window.quality : 5);
    engine::ModelSheet sheet(world, loop);
    // Without --poses the standard sheet is drawn, laid out by --columns. With it, the pose rows
    // are drawn instead and --columns has no effect.
    engine::WritePng(m.file, m.poses.empty() ? sheet.Sheet(kinds, m.cell, m.columns)
                                             : sheet.Poses(kinds, Poses(m.poses), m.cell));
    std::printf("isekai: wrote %s (%zu kinds)\n", m.file.c_str(), kinds.size());
    return 0;
  } catch (const engine::DataError& e) {
    // Broken data exits with 1. Other standard exceptions take the handler below and its exit
    // code, among them the one std::stof throws for a pose time that is not a number.
    std::fprintf(stderr, "isekai: broken game data: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "isekai: %s\n", e.what());
    return kExitWindowFailed;
  }
}

// Priority 20 puts this mode ahead of the windowed arena (11) and headless (0), so --model-sheet
// wins when given together with their flags.
const bool registered = RegisterMode({"model-sheet", 20, &AddFlags, &Wants, &Run});

}  // namespace
}  // namespace app

#endif  // GAME_HAS_WINDOW
