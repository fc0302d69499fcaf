/*
 * Turns the command line into one call of a benchmark. Each subcommand binds its options to local
 * variables and its callback reads them by reference, so they are declared out here to outlive the
 * parse. The callbacks run inside CLI11_PARSE, once the values are filled in.
 */
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "bench/client/scenarios.h"

// The try covers the whole body, so an exception from a benchmark ends as a message on the error
// stream and a failing exit code.
int main(int argc, char** argv) try {
    CLI::App command("Measures one thing in the client. Run it by hand to profile that thing.");
    command.require_subcommand(1);

    bench::BusyMatchOptions options;
    CLI::App* busy =
        command.add_subcommand("busy-match")->callback([&] { bench::MeasureBusyMatch(options); });
    busy->add_option("--scene", options.scene, "Melee, Team or Hat");
    // Eight copies make a map of 120 by 104 cells.
    busy->add_option("--copies", options.copies, "Of the map, along each side")->check(CLI::Range(1, 8));
    busy->add_option("--seconds", options.seconds, "Of game time")->check(CLI::Range(1, 170));
    busy->add_option("--screenshot", options.screenshot, "A PNG file to write");
    std::string pictures;
    command.add_subcommand("first-use")
        ->callback([&] { bench::MeasureFirstUses(pictures); })
        ->add_option("--screenshots", pictures, "A folder for a PNG file of each figure");
    std::string scene;
    // Shared by picture and save-screen, which cannot clash because exactly one subcommand is
    // allowed.
    std::string picture = "scene.png";
    CLI::App* shot =
        command.add_subcommand("picture")->callback([&] { bench::PictureScene(scene, picture); });
    shot->add_option("scene", scene, "Any, such as Tutorial or Single")->required();
    shot->add_option("--screenshot", picture, "A PNG file to write");
    command.add_subcommand("key-to-socket")->callback(bench::MeasureKeyToSocket);
    command.add_subcommand("lobby-places")->callback(bench::PrintLobbyPlaces);
    std::string screenFile;
    CLI::App* save =
        command.add_subcommand("save-screen")->callback([&] { bench::SaveScreenFile(screenFile, picture); });
    save->add_option("screen-file", screenFile, "Xvfb_screen0 in the folder of Xvfb's -fbdir")->required();
    save->add_option("--screenshot", picture, "A PNG file to write");

    // The macro handles parse errors and the help request itself, and returns their exit code from
    // main.
    CLI11_PARSE(command, argc, argv);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
