// zelpo init: a ZELPO folder of the user's own, made from the master disk
// the program runs from, as COPYZLP makes one, without its screens.
#pragma once

#include <filesystem>
#include <iosfwd>

// Makes the folder (one level) if it is not there, copies the master disk's
// program files into it and sets the pool size of the copied zlp.dat to "not
// set". A folder that already holds a zlp.dat is refused with nothing
// copied; a master without one is no master disk. 0 when done, 1 with one
// line on err when not.
int RunInit(const std::filesystem::path& folder, const std::filesystem::path& master,
            std::ostream& out, std::ostream& err);
