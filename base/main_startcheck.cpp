// startcheck: starts like the main routines of the suite, then performs the action named on
// its command line, so that the start-up, the stops, the shell and environment services, the
// information keys and the file opening can be watched as a process.
//
//   startcheck                          start-up only, then the normal end
//   startcheck arret CODE               coded stop
//   startcheck tilt                     abort
//   startcheck error                    plain stop after an error message
//   startcheck zizavo NAME              a second version-line call
//   startcheck exec TEXT                shell command
//   startcheck getenvs NAME [MAXLEN]    environment variable (MAXLEN 80 by default)
//   startcheck iinfo|rinfo|dinfo|kinfo KEY...   one result line per key
//   startcheck state                    the shared blocks after start-up
//   startcheck trunit [UNIT...]         the free unit, after opening the given units
//   startcheck ouvrir UNIT FILE SPECS RECL BAVARD
//   startcheck ouvris UNIT FILE SPECS RECL
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_units.h"
#include "base/info.h"
#include "base/startup.h"
#include "base/super_array.h"
#include "runtime/listio.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace {

constexpr std::int32_t SIZE = 2000000;

[[noreturn]] void usage(std::string_view why) {
    std::fprintf(stderr, "startcheck: %.*s\n", static_cast<int>(why.size()), why.data());
    rt::exit_process(2);
}

std::int32_t to_int(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) usage("bad integer " + s);
    return static_cast<std::int32_t>(v);
}

std::string number_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void show_info(const std::string& kind, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (kind == "iinfo") {
            rt::writel(6, "RESULT", base::iinfo(key));
        } else if (kind == "rinfo") {
            rt::writel(6, "RESULT " + number_text(base::rinfo(key)));
        } else if (kind == "dinfo") {
            rt::writel(6, "RESULT " + number_text(base::dinfo(key)));
        } else {
            rt::writel(6, "RESULT [" + base::kinfo(key) + "]");
        }
    }
}

void show_state() {
    using base::trava1;
    using base::travai;
    using base::unites;
    rt::writel(6, "UNITES", unites[1], unites[2], unites[3], unites[4], unites[5]);
    rt::writel(6, "TRAVAI", travai[1], travai[2], travai[3], travai[4]);
    rt::writel(6, "TRAVA1", trava1[29], trava1[30], trava1[31], trava1[32]);
    rt::writel(6, "TITLE [" + trava1.text(1, 20) + "]");
    rt::writel(6, "DATE [" + trava1.text(21, 22) + "]");
    rt::writel(6, "USER [" + trava1.text(23, 28) + "]");
}

void show_unit(std::int32_t unit) {
    rt::Inquiry q;
    rt::inquire(unit, q);
    rt::writel(6, "UNIT " + q.access + " " + q.form + " " + q.blank, q.recl);
}

} // namespace

int main(int argc, char** argv) {
    base::SuperArray M(SIZE);
    base::initis(M, SIZE, 0, 0);

    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) rt::exit_process(0);
    const std::string& action = args[0];
    const auto need = [&](std::size_t n) {
        if (args.size() < n + 1) usage(action + " needs " + std::to_string(n) + " arguments");
    };

    if (action == "arret") {
        need(1);
        base::arret(to_int(args[1]));
    } else if (action == "tilt") {
        base::tilt();
    } else if (action == "error") {
        base::stop_error();
    } else if (action == "zizavo") {
        need(1);
        base::zizavo(args[1]);
    } else if (action == "exec") {
        need(1);
        base::exec(args[1]);
    } else if (action == "getenvs") {
        need(1);
        const std::int32_t maxlen = args.size() > 2 ? to_int(args[2]) : 80;
        std::string value(static_cast<std::size_t>(maxlen > 0 ? maxlen : 0), ' ');
        std::int32_t len = 0;
        base::getenvs(args[1], value, maxlen, len);
        rt::writel(6, "LEN", len);
        rt::writel(6, "VALUE [" + value + "]");
    } else if (action == "iinfo" || action == "rinfo" || action == "dinfo" || action == "kinfo") {
        show_info(action, {args.begin() + 1, args.end()});
    } else if (action == "state") {
        show_state();
    } else if (action == "trunit") {
        for (std::size_t k = 1; k < args.size(); ++k) {
            rt::OpenSpec spec;
            spec.status = "SCRATCH";
            if (rt::open(to_int(args[k]), spec) != 0) usage("cannot open unit " + args[k]);
        }
        std::int32_t unit = 0;
        base::trunit(unit);
        rt::writel(6, "TRUNIT", unit);
    } else if (action == "ouvrir") {
        need(5);
        const std::int32_t unit = to_int(args[1]);
        base::trava1.bavard() = to_int(args[5]);
        std::int32_t iostat = 0;
        base::ouvrir(unit, args[2], args[3], to_int(args[4]), iostat);
        rt::writel(6, "IOSTAT", iostat);
        if (iostat == 0) show_unit(unit);
    } else if (action == "ouvris") {
        need(4);
        base::ouvris(to_int(args[1]), args[2], args[3], to_int(args[4]));
        rt::writel(6, "OPENED");
    } else {
        usage("unknown action " + action);
    }
    rt::exit_process(0);
}
