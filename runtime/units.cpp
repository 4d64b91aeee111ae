// The table of units 1..99: connection, closing, inquiry, positioning and buffering.
//
// Files are handled with POSIX descriptors and explicit offsets (pread/pwrite), with one read
// cache and one write buffer per unit, so that reads, writes, backspaces and rewinds can be
// mixed freely. The standard input and output (units 5 and 6) are streams: read and written in
// order, never positioned.
#include "runtime/units.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/fstring.h"
#include "runtime/unit_state.h"

namespace rt {
namespace detail {
namespace {

constexpr std::size_t CHUNK = 64 * 1024;

struct Table {
    Unit units[MAX_UNIT + 1];
    std::string msg;
    bool stdout_tty = false;
    Table() {
        Unit& in = units[5];
        in.connected = true;
        in.fd = 0;
        in.stream = true;
        in.writable = false;
        Unit& out = units[6];
        out.connected = true;
        out.fd = 1;
        out.stream = true;
        out.readable = false;
        stdout_tty = ::isatty(1) == 1;
    }
};

void flush_at_exit() {
    flush_all();
}

Table& table() {
    // Never destroyed: units are flushed at exit by the handler below, after which nothing of
    // the table is needed any more.
    static Table* t = [] {
        auto* p = new Table;
        std::atexit(flush_at_exit);
        return p;
    }();
    return *t;
}

std::string sys_text() {
    return std::strerror(errno);
}

// Specifier values: case and trailing blanks do not matter.
std::string word(std::string_view s) {
    return upper(trim(s));
}

bool same_file(const Unit& u, const struct stat& st) {
    return u.connected && !u.stream && u.dev == st.st_dev && u.ino == st.st_ino;
}

int find_connected(const struct stat& st) {
    Table& t = table();
    for (int v = 1; v <= MAX_UNIT; ++v)
        if (same_file(t.units[v], st)) return v;
    return -1;
}

// A temporary file, removed from its directory at once: it lives as long as the descriptor.
int make_scratch() {
    const char* dir = std::getenv("TMPDIR");
    std::string path = (dir && *dir) ? dir : "/tmp";
    path += "/meshrtXXXXXX";
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(path.c_str());
    return fd;
}

int open_fd(const std::string& path, int flags, bool& writable) {
    int fd = ::open(path.c_str(), flags | O_RDWR | O_CLOEXEC, 0666);
    writable = true;
    if (fd < 0 && (errno == EACCES || errno == EROFS) && !(flags & (O_EXCL | O_TRUNC))) {
        // A file we may only read is still opened, for reading.
        fd = ::open(path.c_str(), (flags & ~O_CREAT) | O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    return fd;
}

void disconnect(Unit& u) {
    if (!u.stream && u.fd >= 0) ::close(u.fd);
    u = Unit{};
}

} // namespace

std::string unit_text(int unit) {
    return "unit " + std::to_string(unit);
}

int fail(int st, std::string msg) {
    table().msg = std::move(msg);
    return st;
}

Unit* slot(int unit, int& st) {
    if (unit < 1 || unit > MAX_UNIT) {
        st = fail(IO_BAD_UNIT, unit_text(unit) + ": unit numbers go from 1 to 99");
        return nullptr;
    }
    st = IO_OK;
    return &table().units[unit];
}

Unit* open_unit(int unit, int& st) {
    Unit* u = slot(unit, st);
    if (!u) return nullptr;
    if (!u->connected) {
        st = fail(IO_NOT_OPEN, unit_text(unit) + ": not connected");
        return nullptr;
    }
    return u;
}

Unit* connected_unit(int unit, Form form, int& st) {
    Unit* u = slot(unit, st);
    if (!u) return nullptr;
    if (!u->connected) {
        OpenSpec spec;
        spec.form = form == Form::Formatted ? "FORMATTED" : "UNFORMATTED";
        st = open(unit, spec);
        if (st != IO_OK) return nullptr;
    }
    return u;
}

namespace {
// Repeats a partial transfer until n bytes are done; false on a failure or the end of the file.
template <class Op> bool whole(Op op, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = op(done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}
} // namespace

bool read_at(const Unit& u, std::int64_t off, char* dst, std::size_t n) {
    return whole([&](std::size_t d) { return ::pread(u.fd, dst + d, n - d, off + d); }, n);
}

bool write_at(const Unit& u, std::int64_t off, const char* src, std::size_t n) {
    return whole(
        [&](std::size_t d) {
            return u.stream ? ::write(u.fd, src + d, n - d)
                            : ::pwrite(u.fd, src + d, n - d, off + d);
        },
        n);
}

int flush_unit(Unit& u, int unit) {
    if (u.wbuf.empty()) return IO_OK;
    bool done = write_at(u, u.wbuf_off, u.wbuf.data(), u.wbuf.size());
    u.wbuf_off += static_cast<std::int64_t>(u.wbuf.size());
    u.wbuf.clear();
    if (!done) return fail(IO_SYSTEM, unit_text(unit) + ": write failed: " + sys_text());
    return IO_OK;
}

void refresh_size(Unit& u) {
    // Another process (a shell command) may have changed the file since it was last looked at.
    struct stat st {};
    if (!u.stream && u.wbuf.empty() && ::fstat(u.fd, &st) == 0) u.size = st.st_size;
}

int begin_read(Unit& u, int unit) {
    if (!u.readable)
        return fail(IO_SYSTEM, unit_text(unit) + ": the standard output cannot be read");
    if (u.fd == 0 && u.stream) flush_all(); // prompts appear before the answer is awaited
    int st = flush_unit(u, unit);
    u.writing = false;
    return st;
}

int begin_write(Unit& u, int unit) {
    if (!u.writable)
        return fail(IO_SYSTEM, unit_text(unit) + ": the file is open for reading only");
    if (u.writing) return IO_OK;
    u.rbuf.clear();
    u.rbuf_off = u.pos;
    u.after_end = false;
    if (!u.stream && u.pos < u.size) {
        if (::ftruncate(u.fd, u.pos) != 0)
            return fail(IO_SYSTEM, unit_text(unit) + ": cannot cut the file: " + sys_text());
        u.size = u.pos;
    }
    u.writing = true;
    u.wbuf_off = u.pos;
    return IO_OK;
}

int append(Unit& u, int unit, std::string_view bytes) {
    u.wbuf.append(bytes);
    u.pos += static_cast<std::int64_t>(bytes.size());
    if (!u.stream) u.size = u.pos;
    if (u.wbuf.size() >= CHUNK || (u.fd == 1 && u.stream && table().stdout_tty))
        return flush_unit(u, unit);
    return IO_OK;
}

std::int64_t fetch(Unit& u, int unit, std::size_t want) {
    const auto want64 = static_cast<std::int64_t>(want);
    std::int64_t have = u.rbuf_off + static_cast<std::int64_t>(u.rbuf.size()) - u.pos;
    if (u.pos >= u.rbuf_off && have >= want64) return have;
    if (u.stream) {
        // Drop what was taken, then read once: a terminal or a pipe gives what it has, and the
        // caller asks again when that is not enough, so a complete line never waits for more.
        // (pos also counts what was written on a stream, so what was read before may be gone).
        const std::int64_t taken = u.pos - u.rbuf_off;
        if (taken < 0 || taken >= static_cast<std::int64_t>(u.rbuf.size()))
            u.rbuf.clear();
        else if (taken > 0)
            u.rbuf.erase(u.rbuf.begin(), u.rbuf.begin() + taken);
        u.rbuf_off = u.pos;
        const std::size_t old = u.rbuf.size();
        u.rbuf.resize(old + CHUNK);
        ssize_t r = 0;
        do {
            r = ::read(u.fd, u.rbuf.data() + old, CHUNK);
        } while (r < 0 && errno == EINTR);
        u.rbuf.resize(old + static_cast<std::size_t>(std::max<ssize_t>(r, 0)));
        if (r < 0) {
            fail(IO_SYSTEM, unit_text(unit) + ": read failed: " + sys_text());
            return -1;
        }
        return static_cast<std::int64_t>(u.rbuf.size());
    }
    // A file: load from the position on, never more than the file holds.
    refresh_size(u);
    std::int64_t left = std::max<std::int64_t>(u.size - u.pos, 0);
    std::int64_t n =
        std::min<std::int64_t>(std::max(want64, static_cast<std::int64_t>(CHUNK)), left);
    u.rbuf.resize(static_cast<std::size_t>(n));
    u.rbuf_off = u.pos;
    if (n > 0 && !read_at(u, u.pos, u.rbuf.data(), u.rbuf.size())) {
        u.rbuf.clear();
        fail(IO_SYSTEM, unit_text(unit) + ": read failed: " + sys_text());
        return -1;
    }
    return n;
}

} // namespace detail

using namespace detail; // NOLINT: the unit layer's own internals

namespace {

Unit* sequential_unit(int unit, int& st) {
    Unit* u = detail::open_unit(unit, st);
    if (!u) return nullptr;
    if (u->access != Access::Sequential) {
        st = fail(IO_WRONG_ACCESS, unit_text(unit) + ": direct-access unit");
        return nullptr;
    }
    if (u->stream) {
        st = fail(IO_SYSTEM, unit_text(unit) + ": a standard stream cannot be positioned");
        return nullptr;
    }
    return u;
}

// The start of the line that ends just before pos (pos is at the start of a line, or at the
// end of a file whose last line has no end-of-line character).
int back_over_line(Unit& u, int unit) {
    std::int64_t end = u.pos;
    char c = 0;
    if (end > 0 && detail::read_at(u, end - 1, &c, 1) && c == '\n') --end;
    char buf[4096];
    while (end > 0) {
        std::int64_t from = std::max<std::int64_t>(end - static_cast<std::int64_t>(sizeof buf), 0);
        auto n = static_cast<std::size_t>(end - from);
        if (!detail::read_at(u, from, buf, n))
            return fail(IO_SYSTEM, unit_text(unit) + ": backspace failed: " + std::strerror(errno));
        for (std::size_t i = n; i > 0; --i) {
            if (buf[i - 1] == '\n') {
                u.pos = from + static_cast<std::int64_t>(i);
                return IO_OK;
            }
        }
        end = from;
    }
    u.pos = 0;
    return IO_OK;
}

std::uint32_t le32(const unsigned char* b) {
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

// Back over one unformatted record, found by its trailing marker and checked by its leading one.
int back_over_record(Unit& u, int unit) {
    if (u.pos < 8) {
        if (u.pos == 0) return IO_OK;
        return fail(IO_BAD_RECORD, unit_text(unit) + ": broken record marker before backspace");
    }
    unsigned char m[4];
    if (!detail::read_at(u, u.pos - 4, reinterpret_cast<char*>(m), 4))
        return fail(IO_SYSTEM, unit_text(unit) + ": backspace failed");
    std::int64_t n = le32(m);
    std::int64_t start = u.pos - 8 - n;
    unsigned char l[4];
    if (start < 0 || !detail::read_at(u, start, reinterpret_cast<char*>(l), 4) || le32(l) != n)
        return fail(IO_BAD_RECORD, unit_text(unit) + ": broken record marker before backspace");
    u.pos = start;
    return IO_OK;
}

void fill_inquiry(const Unit& u, int unit, Inquiry& out) {
    out.opened = true;
    out.number = unit;
    out.name = u.name;
    out.access = u.access == Access::Direct ? "DIRECT" : "SEQUENTIAL";
    out.form = u.form == Form::Formatted ? "FORMATTED" : "UNFORMATTED";
    out.blank = u.form == Form::Formatted ? (u.blank_zero ? "ZERO" : "NULL") : "UNDEFINED";
    out.recl = u.access == Access::Direct ? u.recl : 0;
    out.nextrec = u.access == Access::Direct ? u.nextrec : 0;
}

} // namespace

int open(int unit, const OpenSpec& spec) {
    int st = IO_OK;
    Unit* u = detail::slot(unit, st);
    if (!u) return st;
    const std::string status = detail::word(spec.status);
    const std::string access = detail::word(spec.access);
    std::string form = detail::word(spec.form);
    const std::string blank = detail::word(spec.blank);
    const std::string what = unit_text(unit) + ": ";
    auto bad = [&](std::string_view text) {
        return fail(IO_BAD_SPECIFIER, what + std::string(text));
    };
    if (status != "OLD" && status != "NEW" && status != "SCRATCH" && status != "UNKNOWN" &&
        status != "REPLACE")
        return bad("STATUS='" + status + "' is not OLD, NEW, SCRATCH, UNKNOWN or REPLACE");
    if (access != "SEQUENTIAL" && access != "DIRECT")
        return bad("ACCESS='" + access + "' is not SEQUENTIAL or DIRECT");
    if (form.empty()) form = access == "DIRECT" ? "UNFORMATTED" : "FORMATTED";
    if (form != "FORMATTED" && form != "UNFORMATTED")
        return bad("FORM='" + form + "' is not FORMATTED or UNFORMATTED");
    if (blank != "NULL" && blank != "ZERO" && !blank.empty())
        return bad("BLANK='" + blank + "' is not NULL or ZERO");
    if (spec.recl < 0) return bad("RECL=" + std::to_string(spec.recl) + " is negative");
    if (access == "DIRECT" && spec.recl <= 0) return bad("direct access needs RECL > 0");
    const std::string given(trim(spec.file));
    if (status == "SCRATCH" && !given.empty()) return bad("a scratch file takes no name");

    const std::string path = status == "SCRATCH" ? std::string()
                             : given.empty()     ? "fort." + std::to_string(unit)
                                                 : given;
    struct stat before {};
    const bool exists = !path.empty() && ::stat(path.c_str(), &before) == 0;
    if (exists) {
        int other = detail::find_connected(before);
        if (other == unit) {
            // Opening the connected file again changes only the blank handling.
            if ((access == "DIRECT") != (u->access == Access::Direct) ||
                (form == "FORMATTED") != (u->form == Form::Formatted))
                return bad("the file \"" + path + "\" is connected with other specifiers");
            u->blank_zero = blank == "ZERO";
            return IO_OK;
        }
        if (other > 0) {
            errno = EBUSY; // so that the system's text of the failure is not "Success"
            return fail(IO_ALREADY_CONNECTED, what + "the file \"" + path +
                                                  "\" is connected to unit " +
                                                  std::to_string(other));
        }
    }
    // errno is set as the system would have, for callers that print the system's text.
    if (status == "OLD" && !exists) {
        errno = ENOENT;
        return fail(IO_NO_FILE, what + "the file \"" + path + "\" does not exist");
    }
    if (status == "NEW" && exists) {
        errno = EEXIST;
        return fail(IO_FILE_EXISTS, what + "the file \"" + path + "\" exists already");
    }
    if (u->connected) close(unit);

    int fd = -1;
    bool writable = true;
    if (status == "SCRATCH")
        fd = detail::make_scratch();
    else if (status == "NEW")
        fd = detail::open_fd(path, O_CREAT | O_EXCL, writable);
    else if (status == "REPLACE")
        fd = detail::open_fd(path, O_CREAT | O_TRUNC, writable);
    else if (status == "OLD")
        fd = detail::open_fd(path, 0, writable);
    else
        fd = detail::open_fd(path, O_CREAT, writable);
    if (fd < 0) {
        const std::string file = path.empty() ? "a scratch file" : "\"" + path + "\"";
        return fail(IO_SYSTEM, what + "cannot open " + file + ": " + detail::sys_text());
    }
    struct stat st_fd {};
    if (::fstat(fd, &st_fd) != 0 || S_ISDIR(st_fd.st_mode)) {
        ::close(fd);
        return fail(IO_SYSTEM, what + "\"" + path + "\" is not a file");
    }
    Unit& n = *u;
    n = Unit{};
    n.connected = true;
    n.fd = fd;
    n.writable = writable;
    n.scratch = status == "SCRATCH";
    n.name = path;
    n.dev = st_fd.st_dev;
    n.ino = st_fd.st_ino;
    n.access = access == "DIRECT" ? Access::Direct : Access::Sequential;
    n.form = form == "FORMATTED" ? Form::Formatted : Form::Unformatted;
    n.blank_zero = blank == "ZERO";
    n.recl = n.access == Access::Direct ? spec.recl : 0;
    n.size = st_fd.st_size;
    // A terminal, a pipe or a device is taken in order like the standard streams.
    n.stream = !S_ISREG(st_fd.st_mode);
    if (n.stream && n.access == Access::Direct) {
        disconnect(n);
        return fail(IO_SYSTEM, what + "\"" + path + "\" is not a file for direct access");
    }
    return IO_OK;
}

int close(int unit, std::string_view status) {
    int st = IO_OK;
    Unit* u = detail::slot(unit, st);
    if (!u) return st;
    const std::string word = detail::word(status);
    if (!word.empty() && word != "KEEP" && word != "DELETE")
        return fail(IO_BAD_SPECIFIER,
                    unit_text(unit) + ": STATUS='" + word + "' is not KEEP or DELETE");
    if (!u->connected) return IO_OK;
    st = detail::flush_unit(*u, unit);
    const bool remove = word == "DELETE" && !u->scratch && !u->stream;
    const std::string name = u->name;
    detail::disconnect(*u);
    if (remove && ::unlink(name.c_str()) != 0 && st == IO_OK)
        st = fail(IO_SYSTEM,
                  unit_text(unit) + ": cannot delete \"" + name + "\": " + detail::sys_text());
    return st;
}

int inquire(int unit, Inquiry& out) {
    out = Inquiry{};
    out.access = out.form = out.blank = "UNDEFINED";
    if (unit < 1 || unit > MAX_UNIT) return IO_OK; // no such unit: exists stays false
    out.exists = true;
    const Unit& u = detail::table().units[unit];
    if (u.connected) fill_inquiry(u, unit, out);
    return IO_OK;
}

int inquire(std::string_view file, Inquiry& out) {
    out = Inquiry{};
    out.access = out.form = out.blank = "UNDEFINED";
    const std::string path(trim(file));
    out.name = path;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return IO_OK;
    out.exists = true;
    int v = detail::find_connected(st);
    if (v > 0) {
        fill_inquiry(detail::table().units[v], v, out);
        out.name = path;
    }
    return IO_OK;
}

int rewind(int unit) {
    int st = IO_OK;
    Unit* u = sequential_unit(unit, st);
    if (!u) return st;
    st = detail::begin_read(*u, unit);
    u->pos = 0;
    u->after_end = false;
    return st;
}

int backspace(int unit) {
    int st = IO_OK;
    Unit* u = sequential_unit(unit, st);
    if (!u) return st;
    if ((st = detail::begin_read(*u, unit)) != IO_OK) return st;
    if (u->after_end) {
        // After the end of the file was met, the position is already at the end of the data.
        u->after_end = false;
        return IO_OK;
    }
    return u->form == Form::Formatted ? back_over_line(*u, unit) : back_over_record(*u, unit);
}

int endfile(int unit) {
    int st = IO_OK;
    Unit* u = sequential_unit(unit, st);
    if (!u) return st;
    if ((st = detail::begin_write(*u, unit)) != IO_OK) return st;
    if ((st = detail::flush_unit(*u, unit)) != IO_OK) return st;
    u->writing = false;
    u->after_end = true;
    return IO_OK;
}

void flush(int unit) {
    if (unit < 1 || unit > MAX_UNIT) return;
    Unit& u = detail::table().units[unit];
    if (u.connected) detail::flush_unit(u, unit);
}

void flush_all() {
    for (int v = 1; v <= MAX_UNIT; ++v)
        flush(v);
}

const std::string& iomsg() {
    return detail::table().msg;
}

bool blank_zero(int unit) {
    if (unit < 1 || unit > MAX_UNIT) return false;
    const Unit& u = detail::table().units[unit];
    return u.connected && u.blank_zero;
}

bool is_terminal(int unit) {
    if (unit < 1 || unit > MAX_UNIT) return false;
    const Unit& u = detail::table().units[unit];
    return u.connected && u.fd >= 0 && ::isatty(u.fd) == 1;
}

} // namespace rt
