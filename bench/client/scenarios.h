#pragma once

#include <string>

/// Each of these wants a process to itself, and prints its figures.
namespace bench {

struct BusyMatchOptions {
    std::string scene = "Melee";
    /// Copies of the map along each side. The play stays in the first.
    int copies = 1;
    /// Of game time.
    int seconds = 10;
    /// A file for a picture of the fire at its height, or nothing.
    std::string screenshot;
};

/// Eight players walk on a full map while twenty bombs go off together every second. Their fire and smoke
/// last that second, so no frame is without them.
void MeasureBusyMatch(const BusyMatchOptions& options);

/// Makes each thing of a match happen for the first time, and prints the worst frame of each. With a folder,
/// it saves a picture of each there too, named after its figure.
void MeasureFirstUses(const std::string& pictureFolder = {});

/// Opens a scene as a player reaches it, a match with a player on each starting cell, and saves a picture of
/// it a second later.
void PictureScene(const std::string& scene, const std::string& file);

/// Counts the frames from a key event to its operation arriving at the other end of the socket.
void MeasureKeyToSocket();

/// Prints where the lobby's controls that open a melee or team room and join one are, as shares of the
/// window's width and height from its upper left.
void PrintLobbyPlaces();

/// Saves what a virtual X server shows, from the file in which it keeps its screen, as a PNG picture.
void SaveScreenFile(const std::string& screenFile, const std::string& png);

}  // namespace bench
