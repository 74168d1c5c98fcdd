// Keeps saving progress until it is killed: store_writer STORE_FILE REPORT_FD.
// It continues from the generation it finds in the store and, after every completed flush,
// writes that generation (4 bytes) to REPORT_FD, so the test knows what must be on disk.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Progress.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORE_FILE REPORT_FD\n", argv[0]);
        return 2;
    }
    eng::Log log;
    log.setEcho(eng::Log::Level::Info);
    eng::PrefStore store(log);
    store.open(argv[1]);
    const int report = std::atoi(argv[2]);
    for (std::int32_t gen = store.getInt("gen") + 1;; ++gen) {
        progress::write(store, gen);
        if (!store.flush()) return 3;
        if (::write(report, &gen, sizeof gen) != sizeof gen) return 4;
    }
}
