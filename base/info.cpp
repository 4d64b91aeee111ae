// Information keys: the system's vocabulary for units, levels, machine limits, clocks, the
// date, the user and the paths of the installation files.
#include "base/info.h"

#include <bit>
#include <cstdint>
#include <string>

#include "base/startup.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"

namespace base {

namespace {

constexpr std::size_t KINFO_LENGTH = 80;

bool is_key(std::string_view key, std::string_view name) {
    return rt::feq(key, name);
}

void unknown_key(std::string_view routine, std::string_view key) {
    rt::writel(iinfo("I"), std::string(routine) + " : MOT-CLE INCONNU : ", key);
}

// Two digits with a leading zero (values 0..99).
std::string two_digits(std::int32_t v) {
    const std::int32_t u = v < 0 ? 0 : v % 100;
    return {static_cast<char>('0' + u / 10), static_cast<char>('0' + u % 10)};
}

// An environment variable read with room for 80 characters; undefined or empty counts as
// empty (getenvs has said so), a longer value has aborted the run in getenvs.
std::string env80(std::string_view name) {
    std::string value(KINFO_LENGTH, ' ');
    std::int32_t len = 0;
    getenvs(name, value, static_cast<std::int32_t>(KINFO_LENGTH), len);
    if (len <= 0) return {};
    return value.substr(0, static_cast<std::size_t>(len));
}

std::string text80(std::string_view s) {
    return rt::pad(s, KINFO_LENGTH);
}

// The installation paths. The variables are read one after the other, in the order of the
// path, so that the messages about missing ones come in that order.
std::string etc_path(std::string_view file) {
    std::string r = env80("QR");
    r += "/";
    r += env80("QM");
    r += "/";
    r += env80("QV");
    r += file;
    return r;
}
std::string ascii_path(std::string_view tail) {
    std::string r = env80("QR");
    r += "/ascii/";
    r += env80("QV");
    r += tail;
    return r;
}

// QR/ascii/QV/s/ppad/ followed by the name in lower case and ".help", or "symd.d" for the
// bare SYMD key; the suffix is left out when it does not fit in the 80 characters.
std::string help_path(std::string_view key) {
    std::string r = ascii_path("/s/ppad/");
    if (r.size() > KINFO_LENGTH) r.resize(KINFO_LENGTH);
    for (std::size_t k = 5; k < key.size() && r.size() < KINFO_LENGTH; ++k)
        r += rt::lower(key.substr(k, 1));
    const std::size_t room = KINFO_LENGTH - r.size();
    if (rt::feq(key, "SYMD")) {
        if (room >= 6) r += "symd.d";
    } else if (room >= 5) {
        r += ".help";
    }
    return text80(r);
}

// The readings kept by the DELTA keys, and the toggle they share: a DELTA call answers a
// difference when the toggle is odd, an absolute reading when it is even.
struct DeltaState {
    double told = 0;
    double cpuold = 0;
    int count = 0;
};
DeltaState& delta_state() {
    static DeltaState s;
    return s;
}
constexpr int next1[2] = {1, 0};

double delta(double v, double& previous) {
    DeltaState& s = delta_state();
    const double result = (s.count % 2 == 1) ? v - previous : v;
    previous = v;
    s.count = next1[s.count % 2];
    return result;
}

double wall_clock() {
    std::int64_t tv[2] = {0, 0};
    day_time(tv);
    return static_cast<double>(tv[0]) + 1.0e-6 * static_cast<double>(tv[1]);
}

double cpu_clock() {
    double t = 0;
    theclock(t);
    return t;
}

} // namespace

std::int32_t iinfo(std::string_view key) {
    // The first call of the run installs the unit defaults and a print level.
    static bool countk = false;
    if (!countk) {
        countk = true;
        unites[1] = 5;
        unites[2] = 6;
        unites[3] = 0;
        unites[4] = 99;
        unites[5] = 0;
        trava1.bavard() = 1;
    }
    if (is_key(key, "I") || is_key(key, "IMPRIMANTE")) return unites[2];
    if (is_key(key, "L") || is_key(key, "LECTEUR")) return unites[1];
    if (is_key(key, "INTERACTIVITE")) return unites[3];
    if (is_key(key, "NOUVELLES")) return unites[4];
    if (is_key(key, "SAUVEGARDE")) return unites[5];
    if (is_key(key, "BAVARD")) return trava1.bavard();
    if (is_key(key, "LANGUE")) return 0;
    if (is_key(key, "LECTEUR INITIAL")) return 5;
    if (is_key(key, "IMPRIMANTE INITIALE")) return 6;
    if (is_key(key, "REEL2")) return 5;
    if (is_key(key, "RECL") || is_key(key, "UNITE RECL")) return 4;
    if (is_key(key, "INTERACTIVITE INITIALE")) return 2;
    if (is_key(key, "GRAND")) return 2147483647;
    unknown_key("IINFO", key);
    return 0;
}

float rinfo(std::string_view key) {
    if (is_key(key, "PETIT") || is_key(key, "PRECISION"))
        return std::bit_cast<float>(std::uint32_t{0x007FFFFDu});
    if (is_key(key, "GRAND")) return std::bit_cast<float>(std::uint32_t{0x7F61B1E6u});
    unknown_key("RINFO", key);
    return 0.0f;
}

double dinfo(std::string_view key) {
    if (is_key(key, "PETIT") || is_key(key, "PRECISION"))
        return std::bit_cast<double>(std::uint64_t{0x001000001111E1E5u});
    if (is_key(key, "GRAND")) return std::bit_cast<double>(std::uint64_t{0x7FEFFFFFD7B9609Au});
    if (is_key(key, "HORLOGE")) return wall_clock();
    if (is_key(key, "CPU")) return cpu_clock();
    if (is_key(key, "DELTA HORLOGE")) return delta(wall_clock(), delta_state().told);
    if (is_key(key, "DELTA CPU")) return delta(cpu_clock(), delta_state().cpuold);
    unknown_key("DINFO", key);
    return 0.0;
}

std::string kinfo(std::string_view key) {
    if (is_key(key, "TITRE")) return text80(trava1.title());
    if (is_key(key, "MACHINE")) {
        std::string r(KINFO_LENGTH, ' ');
        gethost(r);
        return text80(r);
    }
    if (is_key(key, "DATE")) {
        std::int32_t y = 0, mo = 0, d = 0;
        kinfodate(y, mo, d);
        return text80(two_digits(y % 100) + two_digits(mo) + two_digits(d));
    }
    if (is_key(key, "HEURE")) {
        std::int32_t h = 0, mi = 0, s = 0, us = 0;
        kinfotime(h, mi, s, us);
        std::string micro = std::to_string(us < 0 || us > 999999 ? 0 : us);
        micro.insert(0, 6 - micro.size(), '0');
        return text80(two_digits(h) + two_digits(mi) + two_digits(s) + micro);
    }
    if (is_key(key, "UTILISATEUR")) {
        const std::string user = env80("USER");
        return text80(user.empty() ? "UNKNOWN" : user);
    }
    if (is_key(key, "POBA")) return text80(etc_path("/etc/poba.direct"));
    if (is_key(key, "PRE_HELP") || is_key(key, "SUF_HELP")) {
        rt::writel(6, " MOT CLE obsolete, utiliser ", "\"HELP \"", " ou ", "\"SYMD \"");
        return text80("OBSOLETE");
    }
    if (is_key(key, "TESD")) return text80(ascii_path("/s/tesd/"));
    if (is_key(key, "PROC")) return text80(etc_path("/etc/proc.direct"));
    const std::string head = rt::pad(key.substr(0, std::min<std::size_t>(key.size(), 5)), 5);
    if (head == "HELP " || head == "SYMD ") return help_path(key);
    unknown_key("KINFO", key);
    return text80("");
}

} // namespace base
