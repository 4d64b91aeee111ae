// Shell commands, environment variables, the system's error text and the silent signal hook.
#include <algorithm>
#include <string>

#include "base/startup.h"
#include "runtime/fstring.h"
#include "runtime/listio.h"
#include "runtime/process.h"

namespace base {

namespace {

// The part of a NUL-terminated argument before its NUL (all of it when there is none).
std::string_view before_nul(std::string_view s) {
    const std::size_t k = s.find('\0');
    return k == std::string_view::npos ? s : s.substr(0, k);
}

constexpr std::size_t EXEC_BUFFER = 256;

} // namespace

void exec(std::string_view cmd) {
    // Only the first 256 characters count; their last one must stay free for the NUL.
    const std::string_view head = cmd.substr(0, std::min(cmd.size(), EXEC_BUFFER));
    const std::size_t n = rt::len_trim(head);
    if (n < EXEC_BUFFER) {
        execc(head.substr(0, n));
        return;
    }
    rt::writel(6, "EXEC : PLUS DE 255 CARACTERES");
    rt::writel(6, "\"", cmd, "\"");
}

void execc(std::string_view cmd) {
    // The exit status of the command is not examined.
    (void)rt::system(before_nul(cmd));
}

void getenvc(std::string_view nom, std::string& valeur, std::int32_t maxlen, std::int32_t& len) {
    const auto value = rt::getenv(before_nul(nom));
    if (!value) {
        len = -1;
        return;
    }
    const std::size_t room = maxlen > 0 ? static_cast<std::size_t>(maxlen) : 0;
    const std::size_t k = std::min(room, value->size());
    if (valeur.size() < k) valeur.resize(k, ' ');
    valeur.replace(0, k, *value, 0, k);
    len = value->size() > static_cast<std::size_t>(INT32_MAX)
              ? INT32_MAX
              : static_cast<std::int32_t>(value->size());
}

void getenvs(std::string_view nom, std::string& valeur, std::int32_t maxlen, std::int32_t& len) {
    getenvc(nom, valeur, maxlen, len);
    if (len <= 0) {
        rt::writel(6, "GETENVS : VARIABLE NON DEFINIE OU VIDE :");
        rt::writel(6, before_nul(nom));
        return;
    }
    if (len > maxlen) {
        rt::writel(6, "GETENVS : VARIABLE TROP LONGUE :");
        rt::writel(6, before_nul(nom));
        rt::writel(6, valeur);
        rt::writel(6, maxlen, len);
        tilt();
    }
}

void perrorc(std::string_view msg) {
    rt::perror_line(before_nul(msg));
}

void bip() {}

} // namespace base
