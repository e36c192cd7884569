/*
 * Turns the command line into one option struct per command and hands control to the matching run
 * function, whose result becomes the exit code. CLI11 keeps references to the structs' fields and
 * fills them during the parse, so each struct is a local of main that outlives it, and nothing may
 * read them earlier. Options added to the root belong to the plain window run; each subcommand has
 * its own set. The large page step comes before all of this, because it may start the program
 * again.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/commands.h"
#include "app/large_pages.h"

int main(int argc, char** argv) {
    using namespace tc::app;
    // Gets the raw argv before anything is parsed or set up. A restart runs main from the top, so
    // work placed above this line would be done twice.
    preferLargePages(argv);
    CLI::App cli{"Tiny Care: look after the babies, level by level."};
    cli.set_help_all_flag("--help-all", "Show the help of every command");

    // Fields that no argument names keep the defaults of their struct. The root's --content and
    // the one of `play` fill different structs, so an option given before the subcommand's name
    // does not reach that subcommand.
    WindowOptions win;
    cli.add_option("--content", win.common.contentDir, "Folder of the game's content (default: the build's own)");
    cli.add_option("--data-dir", win.common.dataDir, "Folder for saved progress (default: the player's data folder)");
    cli.add_option("--scene", win.scene, "Start in this scene (name, build index or a scene file .json) instead of the main menu");
    cli.add_option("--screenshot", win.screenshot, "Render, save a PNG of the last frame to FILE and exit");
    cli.add_option("--frames", win.frames, "Frames to render before the screenshot (1/60 s each)")->check(CLI::NonNegativeNumber);
    cli.add_flag("--phone", win.phone, "Behave as on a phone (the back key leaves mini-games)");
    cli.add_flag("--no-mouse-touch", win.noMouseTouch, "Do not treat the left mouse button as a finger");
    cli.add_flag("-v,--verbose", win.verbose, "Echo the game's debug log lines, not only its errors");
    cli.add_option("--record", win.record, "Write the session (touches, keys, scene changes) to FILE as a play script that `tinycare play` replays");
    cli.add_option("--quit-after", win.quitAfter, "Close the window after SECONDS and report frames and CPU use")
        ->check(CLI::NonNegativeNumber);

    PlayOptions play;
    auto* playCmd = cli.add_subcommand("play", "Run play scripts headless and report `N passed, N failed`");
    // "required" is checked only when `play` itself is on the command line, so starting the window
    // needs no files.
    playCmd->add_option("files", play.files, "Play scripts")->required()->check(CLI::ExistingFile);
    playCmd->add_option("--content", play.common.contentDir, "Folder of the game's content");
    playCmd->add_option("--data-dir", play.common.dataDir, "Use this save folder instead of a fresh temporary one");
    playCmd->add_option("--seed", play.seed, "Seed of the shared random generator");
    playCmd->add_flag("-v,--verbose", play.verbose, "Echo the game's log lines while the scripts run");
    playCmd->add_flag("--check-hints", play.checkHints,
                      "Fail when a level's hint points at something a finger cannot use (checked every frame)");
    playCmd->add_flag("--coverage", play.coverage,
                      "After the summary, report which drop rules, item rows, timed reactions, story steps and bound methods the levels ran");
    playCmd->add_option("--coverage-exceptions", play.coverageExceptions,
                        "With the coverage report: fail naming what the levels must reach and do not, except the rows listed in FILE with a reason")
        ->check(CLI::ExistingFile);

    MonkeyOptions monkey;
    auto* monkeyCmd = cli.add_subcommand("monkey", "Random play through every scene and mini-game, headless; exit 1 on a failure");
    monkeyCmd->add_option("--frames", monkey.frames, "Frames to run in all (1/60 s each)")->check(CLI::PositiveNumber);
    monkeyCmd->add_option("--episode-frames", monkey.episodeFrames, "Frames per episode (a fresh world and script each)")
        ->check(CLI::PositiveNumber);
    monkeyCmd->add_option("--seed", monkey.seed, "Seed of the run: the same seed plays the same run");
    monkeyCmd->add_option("--scenes", monkey.scenes, "Scenes to start in and load (default: the build list)");
    monkeyCmd->add_option("--out", monkey.out, "Folder for the scripts of episodes that found something (default: the temp folder)");
    monkeyCmd->add_option("--content", monkey.common.contentDir, "Folder of the game's content");
    monkeyCmd->add_flag("--keep", monkey.keep, "Keep every episode's script");
    monkeyCmd->add_flag("--errors-fail", monkey.errorsFail, "Error lines in the game's log fail the run too");
    monkeyCmd->add_flag("-v,--verbose", monkey.verbose, "Echo the game's log lines");

    std::string checkDir;
    // No option is bound to these, so `check` runs with default options and takes just the folder
    // from the command line. With no folder given, checkDir stays empty.
    Options checkOpts;
    auto* checkCmd = cli.add_subcommand("check", "Validate every scene and template; exit 2 on errors");
    checkCmd->add_option("dir", checkDir, "Content folder to check (default: the game's content)");

    BenchOptions bench;
    auto* benchCmd = cli.add_subcommand("bench", "Step a synthetic care level headless and report timings");
    benchCmd->add_option("--cells", bench.cells, "Cell counts to run (default 40 400 4000)");
    benchCmd->add_option("--frames", bench.frames, "Frames per run")->check(CLI::PositiveNumber);
    benchCmd->add_option("--runs", bench.runs, "Runs per size (the median is reported)")->check(CLI::PositiveNumber);
    benchCmd->add_option("--sequences", bench.sequences, "Waiting sequences in the sequence-only run")->check(CLI::NonNegativeNumber);
    benchCmd->add_option("--hz", bench.hz, "Physics steps per second, for comparing with engines stepping at 60 Hz (default: the game's 50)")
        ->check(CLI::Range(1, 1000));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --help-all. exit prints the help or the error text and
        // gives the matching code: 0 for help, nonzero for a bad command line.
        return cli.exit(e);
    }
    // A subcommand converts to true once it was named on the command line. The tests run in this
    // order, so the first match wins if several were named, and the window opens when none was.
    if (*playCmd) return runPlay(play);
    if (*checkCmd) return runCheck(checkOpts, checkDir);
    if (*benchCmd) return runBench(bench);
    if (*monkeyCmd) return runMonkey(monkey);
    return runWindow(win);
}
