// Four-character words, level characters, type and element names, the 18 structure types and
// the check of a type against a file argument.
#include "base/sd_types.h"

#include <algorithm>

#include "base/info.h"
#include "base/startup.h"
#include "runtime/format.h"

namespace base {

std::int32_t ichar4(std::string_view str) {
    return chars_word(str);
}

std::string char4(std::int32_t iw) {
    return word_chars(iw);
}

// Codes 0 to 222 give distinct characters, which keeps array names apart: 10 is 'A', 57 is '[',
// and 222 wraps to the zero byte. '%' is kept for -1, and other codes outside the range share '*'.
char numalp(std::int32_t num) {
    if (num >= 0 && num <= 9) return static_cast<char>('0' + num);
    if (num >= 10 && num <= 35) return static_cast<char>('A' + num - 10);
    if (num >= 36 && num <= 56) {
        // The characters of codes 32 to 64 without '%', '*' and the digits.
        int k = num - 36;
        // Codes 36 to 56 walk the 21 remaining characters: 36 is the space, 40 is '$' and 41 is
        // '&', because '%' is skipped.
        for (int c = 32; c <= 64; ++c) {
            if (c == '%' || c == '*' || (c >= '0' && c <= '9')) continue;
            if (k-- == 0) return static_cast<char>(c);
        }
    }
    if (num >= 57 && num <= 222)
        return static_cast<char>(static_cast<unsigned char>((num + 34) % 256));
    if (num == -1) return '%';
    return '*';
}

std::string name4(std::string_view nom) {
    return char4(ichar4(nom));
}

// pos counts from 1; outside 1 to 4 the name comes back without the replacement.
std::int32_t incapa(std::string_view nom, char ch, std::int32_t pos) {
    std::string s = char4(ichar4(nom));
    if (pos >= 1 && pos <= 4) s[static_cast<std::size_t>(pos - 1)] = ch;
    return ichar4(s);
}

std::int32_t incano(std::string_view nom, std::int32_t num, std::int32_t pos) {
    return incapa(nom, numalp(num), pos);
}

// Just a zero word is filled in, so a name already chosen by the caller survives.
void nom(std::int32_t& iw, std::string_view name) {
    if (iw == 0) iw = ichar4(name);
}

void typcla(std::int32_t itype, std::int32_t& w1, std::int32_t& w2) {
    static constexpr std::string_view names[8] = {"QUELCONQ", "ENTIER  ", "REEL1MOT", "LOGIQUE ",
                                                  "CARACTER", "REEL2MOT", "COMPLEXE", "COMPLEX2"};
    // The placeholder keeps w1 and w2 defined for an unknown code, so callers can still print them
    // after the message.
    std::string_view n = "????????";
    if (itype >= 0 && itype <= 7) {
        n = names[itype];
    } else {
        rt::writef(iinfo("I"), "(' %% ERREUR TYPCLA : TYPE ',I20,' INCONNU ',/)", itype);
    }
    w1 = ichar4(n.substr(0, 4));
    w2 = ichar4(n.substr(4, 4));
}

// Twelve characters are returned in three words. A code outside 1 to 10 gives question marks
// without a message.
void typgel(std::int32_t ncge, std::int32_t& w1, std::int32_t& w2, std::int32_t& w3) {
    static constexpr std::string_view names[10] = {
        "NOEUD       ", "SEGMENT     ", "TRIANGLE    ", "QUADRANGLE  ", "TETRAEDRE   ",
        "PENTAEDRE   ", "HEXAEDRE    ", "SUPER-ELMENT", "CHARNIERE   ", "CHARNIERE   "};
    std::string_view n = "????????????";
    if (ncge >= 1 && ncge <= 10) n = names[ncge - 1];
    w1 = ichar4(n.substr(0, 4));
    w2 = ichar4(n.substr(4, 4));
    w3 = ichar4(n.substr(8, 4));
}

// The first two characters of nom are kept, the third becomes the level and the fourth the array
// number from 0. MAIL at level 12 gives "MAC0" for array 1 and "MACA" for array 11.
std::int32_t sd_array_name(std::string_view nom, std::int32_t level, std::int32_t i) {
    std::string s = char4(ichar4(nom));
    s[2] = numalp(level);
    s[3] = numalp(i - 1);
    return ichar4(s);
}

// The '%' keeps the table apart from its arrays, since numalp yields that character just for -1,
// that is for array number 0.
std::int32_t sd_table_name(std::string_view nom, std::int32_t level) {
    std::string s = char4(ichar4(nom));
    s[2] = numalp(level);
    s[3] = '%';
    return ichar4(s);
}

// Unlike sd_array_name, this leaves the third character alone: MAIL with i = 1 gives "MAI0".
std::int32_t sd_default_name(std::string_view nom, std::int32_t i) {
    return incapa(nom, numalp(i - 1), 4);
}

const std::array<std::string_view, SD_NTYPES> sd_type_names = {
    "ATRI", "B   ", "HYMA", "MUA ", "VVPR", "AMAT", "BDCL", "COOR", "FORC",
    "MAIL", "MILI", "MPLR", "NOPO", "TAE ", "TYNO", "GEOM", "TABM", "CTFR"};

// The index returned is used as a value of the enum Type, so sd_type_names and Type must keep the
// same order.
int sd_type_index(std::string_view nom) {
    const std::int32_t w = ichar4(nom);
    for (int k = 0; k < SD_NTYPES; ++k)
        if (ichar4(sd_type_names[static_cast<std::size_t>(k)]) == w) return k;
    return -1;
}

SdTable::SdTable(std::span<std::int32_t> xtb, std::int32_t ntab, std::string_view routine)
    : w_(xtb), ntab_(ntab) {
    if (ntab < 0 || static_cast<std::size_t>(ntab) > xtb.size()) {
        // A caller passing a table shorter than it says: a fault of the program itself.
        rt::writef(iinfo("I"),
                   "(' %% ERREUR ',A,' : TABLE DE LA S.D. DE',I6,' MOTS POUR NTAB =',I6)", routine,
                   static_cast<long long>(xtb.size()), ntab);
        tilt();
    }
    // The view is cut to ntab words, so a longer caller's array is not touched beyond the declared
    // table.
    w_ = xtb.first(static_cast<std::size_t>(ntab));
}

namespace {

// The order carries meaning: sddesc accepts direct access for the types up to VVPR, so a new
// type's place decides whether it passes that test.
enum Type {
    ATRI,
    B,
    HYMA,
    MUA,
    VVPR,
    AMAT,
    BDCL,
    COOR,
    FORC,
    MAIL,
    MILI,
    MPLR,
    NOPO,
    TAE,
    TYNO,
    GEOM,
    TABM,
    CTFR
};

// Word k of array ia of the structure, 0 when the array holds no such word.
std::int32_t array_word(SuperArray& M, SdTable& x, std::int32_t ia, std::int64_t k) {
    if (ia > x.na()) return 0;
    const std::int64_t a = x.addr(ia), l = x.len(ia);
    // k counts from 1. The recorded length and the bounds of M are both checked, so a stale
    // address outside M gives 0 instead of a read.
    if (a <= 0 || k < 1 || k > l || !M.holds(a + k - 1, 1)) return 0;
    return M[a + k - 1];
}

} // namespace

// The checks on the unit and type name run first, and a negative option stops there with nt and
// nbtab untouched. Otherwise some answers depend on words of array 3, and for TAE of array 5, so
// those arrays must already be in M with their addresses in xtb; a word that cannot be read counts
// as 0.
void sddesc(SuperArray& M, std::span<std::int32_t> nt, std::int32_t nfsd, std::string_view nom,
            std::span<std::int32_t> xtb, std::int32_t ntab, std::int32_t& nbtab,
            std::int32_t option) {
    const int ip = iinfo("I");
    // The type name is a 4-character argument: messages show it padded to 4 characters.
    const std::string n4 = name4(nom);
    if (nfsd == 0) {
        rt::writef(ip, "(' %% ERREUR SDDESC : LA S.D. ',A,' A UN SUPPORT NFSD ','EGALE A ',I3)", n4,
                   nfsd);
        stop_error();
    }
    const int t = sd_type_index(nom);
    if (t < 0) {
        rt::writef(ip, "(' %% ERREUR SDDESC : LE NOM ENTRE ',A,' N'EST PAS CELUI',' D'UNE S.D')",
                   n4);
        stop_error();
    }
    if (nfsd < 0 && t > VVPR) {
        rt::writef(ip, "(' %% ERREUR SDDESC : LA S.D ',A,' N'EST PAS TRAITEE EN',' ACCES DIRECT')",
                   n4);
        stop_error();
    }
    if (nfsd > 0 && t == HYMA) {
        rt::writef(ip,
                   "(' %% ERREUR SDDESC : LA S.D ',A,' N'EST PAS TRAITEE EN',' ACCES SEQUENTIEL')",
                   n4);
        stop_error();
    }
    if (option < 0) return;

    SdTable x(xtb, ntab, "SDDESC");
    auto w3 = [&](std::int64_t k) { return array_word(M, x, 3, k); };
    // count: the arrays the type gives codes to; every one not set below is an integer array.
    int count = 0;
    // Codes past the end of nt are dropped, so a short nt receives just the leading ones.
    auto set = [&](int i, std::int32_t code) {
        if (i >= 1 && static_cast<std::size_t>(i) <= nt.size())
            nt[static_cast<std::size_t>(i - 1)] = code;
    };
    switch (t) {
    case ATRI:
    case B:
    case COOR:
        nbtab = 4, count = 5;
        break;
    case HYMA:
        nbtab = 4, count = 4;
        break;
    case MUA:
        nbtab = 5, count = 6;
        break;
    case VVPR:
        nbtab = 3, count = 5;
        break;
    case AMAT:
        nbtab = 6, count = 7;
        break;
    case BDCL:
        // Before array 3 is readable w3(4) is 0, which selects 7 arrays.
        nbtab = w3(4) == 1 ? 3 : 7, count = 7;
        break;
    case FORC:
    case MILI:
        nbtab = 11, count = 11;
        break;
    case MAIL:
        // A zero or unreadable word 12 gives 22 arrays, any other value 21.
        nbtab = w3(12) == 0 ? 22 : 21, count = 22;
        break;
    case MPLR:
        nbtab = 5, count = 6;
        break;
    case NOPO:
        nbtab = 6, count = 6;
        break;
    case TAE:
        nbtab = 5, count = 7;
        break;
    case TYNO:
        nbtab = 7, count = 8;
        break;
    case GEOM:
        nbtab = 8, count = 8;
        break;
    case TABM:
        nbtab = 8, count = 8;
        break;
    case CTFR:
        nbtab = 14, count = 14;
        break;
    }
    // The default must precede the second switch, whose codes overwrite it.
    for (int i = 1; i <= count; ++i)
        set(i, 1);
    switch (t) {
    case ATRI:
    case B:
    case COOR:
        set(5, w3(1));
        break;
    case MUA:
    case MPLR:
        set(6, w3(1));
        break;
    // Arrays 4 and 5 lie beyond nbtab = 3 yet still get codes, here taken from words 1 and 3 of
    // array 3.
    case VVPR:
        set(4, w3(1)), set(5, w3(3));
        break;
    case AMAT:
        set(7, w3(2));
        break;
    case BDCL:
        set(5, w3(1)), set(7, w3(1));
        break;
    // Array 21 is double precision when trava1 word 29 is 2, else single.
    case MAIL:
        set(5, 4), set(21, trava1[29] == 2 ? 5 : 2), set(22, 7);
        break;
    case NOPO:
        set(5, w3(23));
        break;
    case TAE: {
        // The largest of the words 2, 6, 10, ... of array 5, as many as word 3 of array 3 says.
        std::int32_t big = 0;
        bool any = false;
        const std::int32_t n = w3(3);
        // The walk also ends with array 5, whatever n says: with n = 3 and 8 words, words 2 and 6
        // are read and word 10 stops it.
        for (std::int64_t j = 0; j < n; ++j) {
            const std::int64_t k = 2 + 4 * j;
            if (x.na() < 5 || k > x.len(5)) break;
            const std::int32_t v = array_word(M, x, 5, k);
            // The first value is taken as it is, so the starting 0 does not hide a maximum below
            // zero.
            big = any ? std::max(big, v) : v;
            any = true;
        }
        set(7, any ? big : 0);
        break;
    }
    case GEOM:
        set(7, 2);
        break;
    case TABM:
        set(7, 2), set(8, 2);
        break;
    case CTFR:
        set(5, 5), set(8, 5), set(12, 5), set(13, 5), set(10, 2);
        break;
    default:
        break;
    }
}

} // namespace base
