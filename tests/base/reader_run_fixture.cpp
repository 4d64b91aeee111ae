/*
 * Drives the program readcheck through the shell and hands its output to the tests, along with
 * helpers that build the text to expect. Each run writes its input files into a temporary
 * directory of its own, starts the program there with the three standard streams redirected to
 * files, and reads these back once the program has ended. The start-up lines are taken off the
 * output when present, so that tests compare only what follows them.
 */
#include "reader_run_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace readtest {

const std::string startup_lines =
    " ZIZAVO: VERSION VORMELK  DU 4 Octobre 1999\n         APPELLE PAR \"INITIS\"\n";

namespace {

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_all(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

} // namespace

Run run_readcheck(const std::string& args, const std::string& input,
                  const std::map<std::string, std::string>& files) {
    Run run;
    // Without a directory nothing is run: the result keeps status -1 and empty texts.
    if (run.folder.path().empty()) return run;
    run.dir = run.folder.path();
    for (const auto& [name, text] : files)
        write_all(run.dir + "/" + name, text);
    write_all(run.dir + "/stdin.txt", input);
    // The environment variable wins over the directory fixed at compile time.
    const char* bin = std::getenv("MESH_BINARY_DIR");
    const std::string program = std::string(bin != nullptr ? bin : MESH_BINARY_DIR) + "/readcheck";
    // The arguments are not quoted, so the shell splits them: "I I" becomes two words.
    const std::string cmd = "cd '" + run.dir + "' && USER=tester '" + program + "' " + args +
                            " <stdin.txt >stdout.txt 2>stderr.txt";
    const int st = std::system(cmd.c_str());
    // Common shells report a program killed by signal n as exit code 128 + n; the second branch
    // gives the same number when the shell itself is killed.
    if (WIFEXITED(st))
        run.status = WEXITSTATUS(st);
    else if (WIFSIGNALED(st))
        run.status = 128 + WTERMSIG(st);
    run.out = read_all(run.dir + "/stdout.txt");
    run.err = read_all(run.dir + "/stderr.txt");
    if (run.out.compare(0, startup_lines.size(), startup_lines) == 0) {
        run.header = true;
        run.out.erase(0, startup_lines.size());
    }
    return run;
}

std::string pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Unlike pad, this never cuts: a text longer than n comes back whole.
std::string right(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : std::string(n - s.size(), ' ') + s;
}

std::string traceback(const std::vector<Level>& levels) {
    std::string t = " TRACE BACK DES FICHIERS OUVERTS PAR FORMAT LIBRE\n"
                    " ------------------------------------------------\n";
    int k = 0;
    for (const Level& l : levels) {
        ++k;
        t += right(std::to_string(k), 10) + " LIGNE=" + right(std::to_string(l.cards), 10) +
             " NUMERO DU FICHIER =" + right(std::to_string(l.unit), 10) +
             " NOM =" + pad(l.name, 50) + "\n\n";
    }
    t += " FIN DU TRACE BACK DES FICHIERS OUVERTS\n"
         " --------------------------------------\n"
         " LISTE DES AUTRE FICHIERS OUVERTS \n"
         " ----------------------------------\n"
         "  6 " +
         pad("", 50) + " " + pad("YES", 11) + " " + pad("SEQUENTIAL", 10) +
         "\n"
         " FIN DE LA LISTE DES AUTRE FICHIERS OUVERTS \n"
         " -------------------------------------------\n";
    return t;
}

std::string file_text(const Run& run, const std::string& name) {
    return read_all(run.dir + "/" + name);
}

} // namespace readtest
