#pragma once
#include <functional>
#include <string>
#include <vector>

namespace app {

/// A program started beside the game with an argument vector, never through a shell. The game
/// does not wait for it: a thread of its own reaps it when it ends, so no zombie is left.
class ChildProcess {
public:
    /// Starts `program` (found on the PATH when `searchPath`) with `args` after its name, its
    /// input from /dev/null. 0, or the error number of why it could not start. `ended` (if
    /// given) is called on the reaping thread when the program has ended, with its exit code
    /// (128 + the signal's number when a signal ended it).
    static int start(const std::string& program, const std::vector<std::string>& args, bool searchPath,
                     std::function<void(int)> ended = {});
};

}  // namespace app
