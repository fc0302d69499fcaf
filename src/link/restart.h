#pragma once

#include <string>

class Restart {
public:
    /// Closes the link, destroys the connection object and runs the whole start-up again.
    static void ReLoadInitScene();

    /// Shows a failure that only a restart can mend, in a box whose button restarts.
    static void Offer(std::string title, std::string text);
};
