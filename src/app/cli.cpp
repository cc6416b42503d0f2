/*
 * Turns the argument list into an Options that main can act on. The common flags are declared
 * first, then those of the registered modes, and one parse fills them all, writing straight into
 * the caller's Options. The seed and the time limit arrive as text and go through the strict
 * readers of flag_checks twice, once to check and once to convert. CLI11 reports help, version and
 * bad input by throwing, and ParseCommandLine turns these into an outcome with an exit code.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/flag_checks.h"
#include "app/mode.h"
#include "app/version.h"

namespace app {
namespace {

bool IsSeed(const std::string& text) {
  return ParseUnsigned64(text).has_value();
}

bool IsTimeLimit(const std::string& text) {
  return ParseNumber(text, 0.0, kMaxGameSeconds, /*aboveLo=*/true).has_value();
}

void AddCommonFlags(CLI::App& cli, CommonOptions& o) {
  // The optional is dereferenced untested because CLI11 runs the check before this callback and
  // IsSeed uses the same reader. Taking the flag as a string keeps CLI11's own number conversion
  // out of it: "0x10" is refused, since reading stops at the x.
  cli.add_option_function<std::string>(
         "--seed", [&o](const std::string& text) { o.seed = *ParseUnsigned64(text); },
         "Seed of the game's random generator, a decimal whole number from 0 to 2^64 - 1; the "
         "same seed and inputs give the same run (default " +
             std::to_string(kDefaultSeed) + ")")
      ->check(Check(&IsSeed, "a decimal whole number from 0 to 18446744073709551615", "SEED"));
  cli.add_option_function<std::string>(
         "--time-limit",
         [&o](const std::string& text) {
           // The bounds here must match IsTimeLimit; a narrower range would leave this optional
           // empty for text that the check had passed.
           o.timeLimit = *ParseNumber(text, 0.0, kMaxGameSeconds, true);
         },
         "Stop after this many seconds of game time (paused time counts; at least one frame "
         "runs); default: run until the game ends")
      ->check(Check(&IsTimeLimit, "a number of seconds above 0 and at most 1e12", "SECONDS"));
  cli.add_option("--data-dir", o.dataDir,
                 "Persistent data folder for saves and settings (default $XDG_DATA_HOME/isekai, "
                 "else ~/.local/share/isekai)");
  cli.add_option("--events", o.eventsFile,
                 "Write an event log to this file: one JSON object per line with the game time "
                 "\"t\" and the event's \"type\"");
  cli.add_option("--profile", o.profileFile,
                 "Write the time of every frame by part (physics, navigation, behaviours, "
                 "scheduler, animation, render, other) to this file, one JSON object per line, in "
                 "milliseconds");
  cli.add_option("--scene", o.scene,
                 "Start a run in this stage scene (1-8) without the lobby, with the hero of "
                 "--hero (default: the run's default hero) and the --friends (any unit kinds)")
      ->check(CLI::Range(1, 8));
  cli.add_option("--content", o.contentDir, "The game's data folder (templates/, scenes/, records)")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, char** argv, Options& options) {
  // Set before the flags are declared, because capture_default_str reads the variable at that
  // moment for the help text; a --content value then replaces it.
  options.common.contentDir = GAME_DATA_DIR;
  CLI::App cli(
      "isekai: a real-time 3D action game. Choose a hero and two companions in the "
      "lobby, then fight through 24 rooms of enemy waves, taking runes on the way.",
      "isekai");
  cli.footer(
      "Saves live in the persistent data folder: Rune/Rune<Hero>.json for each hero's rune "
      "presets and Option/Settings.json for the options.\n"
      "Exit codes: 0 normal end, 1 broken game data, a failed start or an event log that could "
      "not be written, 2 bad command line, 130 interrupted with Ctrl-C.");
  cli.set_version_flag("--version", "isekai " + std::string(kProgramVersion),
                       "Print the program's version (replays check it) and exit");
  AddCommonFlags(cli, options.common);
  // Modes register from static initialisers, so the list is filled before main. Their flags have
  // to be declared before the parse, which refuses unknown ones.
  for (const Mode& mode : Modes()) {
    if (mode.addFlags) mode.addFlags(cli, options);
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return {false, 0};
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return {false, 0};
  } catch (const CLI::CallForAllHelp&) {
    std::cout << cli.help("", CLI::AppFormatMode::All);
    // ParseError is the base class of the three help and version exceptions, so its handler comes
    // last; placed earlier, it would turn --help into a usage error.
    return {false, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "isekai: " << e.what() << " (see isekai --help)\n";
    return {false, kExitUsage};
  }
  return {true, 0};
}

}  // namespace app
