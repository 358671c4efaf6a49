// kvrespack: packs a module's message texts into the C++ source of its
// message table (RessourceModule.h), at build time.
//
//   kvrespack <module-number> <output.cpp> <messages-file>...
//   kvrespack --check <messages-file>...
//
// The files are read together (the base library's messages and the
// module's own): a number given in two files stops the build. --check reads
// and checks the files without writing anything.
//
// Messages file: UTF-8 text, one message a line:
//   number<TAB>language<TAB>text
// number 0-65535, language fr, en or es, text up to the end of the line with
// the escapes \n (line feed), \t (tab) and \\ (backslash); a tab inside the
// text is kept as it stands. Lines whose first character is '#' and empty
// lines are skipped; a carriage return ending a line is dropped. A message
// with singular and plural forms separates them with "\n§\n" (at most three
// separators). The same number twice in one language, an unknown language, a
// bad number, a bad escape or text that is not UTF-8 stops the build with the
// file name and line number.
//
// Every text is a printf-style format (wide conventions: "%s" a wide text,
// "%d" an int...; "%%" for a percent sign), and each of its singular/plural
// pieces must read the same arguments in every language that gives the
// message, with as many pieces: a translation that takes other arguments
// than the original would read the argument list wrongly when formatted.
//
// Each text is packed both as UTF-8 and as UTF-16 (low byte first) and the
// shorter packing is kept (UTF-8 on a tie): Latin texts stay UTF-8, texts
// mostly in scripts outside the character tables (Chinese...) take UTF-16.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/format/FormatSignature.h"
#include "base/resources/DataCompressor.h"
#include "base/resources/RessourceModule.h"
#include "host/services/HostProgrammeModule.h"

// The packer plays the part of a module for the base library it links: the
// error definitions are the base library's, with no messages of its own.
namespace {
constinit const _stMyModuleInfo gstMyModuleInfoRespack = stInformationProgramme(L"kvrespack");
}  // namespace
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoRespack; }

namespace {

struct CMessage {
    uint16_t wNumero = 0;
    uint8_t byFlags = 0;
    std::vector<uint8_t> vPacke;
    std::string sFichier;
    int nLigne = 0;
    std::vector<CSignatureFormat> vSignature;  // one per singular/plural piece
};

struct CErreur {
    int nLigne;
    std::string sMessage;
};

const char kszSeparateur[] = "\n\xC2\xA7\n";

enum ELangue { LANGUE_FR, LANGUE_EN, LANGUE_ES, NB_LANGUE };
const char* const kapszLangue[NB_LANGUE] = {"fr", "en", "es"};
const char* const kapszSuffixe[NB_LANGUE] = {"FR", "US", "ES"};

// Code points of a UTF-8 text; false on an invalid sequence (overlong forms,
// surrogates and values above 0x10FFFF included).
bool bDecodeUTF8(const std::string& s, std::vector<uint32_t>& v) {
    v.clear();
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        int n;
        uint32_t c, nMin;
        if (b < 0x80) n = 1, c = b, nMin = 0;
        else if (b >= 0xC2 && b < 0xE0) n = 2, c = b & 0x1F, nMin = 0x80;
        else if (b >= 0xE0 && b < 0xF0) n = 3, c = b & 0x0F, nMin = 0x800;
        else if (b >= 0xF0 && b < 0xF5) n = 4, c = b & 0x07, nMin = 0x10000;
        else return false;
        if (s.size() - i < static_cast<size_t>(n)) return false;
        for (int k = 1; k < n; ++k) {
            const uint8_t nb = static_cast<uint8_t>(s[i + k]);
            if ((nb & 0xC0) != 0x80) return false;
            c = (c << 6) | (nb & 0x3F);
        }
        if (c < nMin || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
        v.push_back(c);
        i += static_cast<size_t>(n);
    }
    return true;
}

std::string sUTF16LE(const std::vector<uint32_t>& v) {
    std::string s;
    auto Unite = [&s](uint32_t u) {
        s.push_back(static_cast<char>(u & 0xFF));
        s.push_back(static_cast<char>(u >> 8));
    };
    for (uint32_t c : v) {
        if (c >= 0x10000) {
            Unite(0xD800 + ((c - 0x10000) >> 10));
            Unite(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            Unite(c);
        }
    }
    return s;
}

std::vector<uint8_t> vPacke(const std::string& s) {
    const int n = CDataCompressor::s_nCompress(s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::vector<uint8_t> v(static_cast<size_t>(n));
    CDataCompressor::s_nCompress(s.data(), static_cast<int>(s.size()), v.data(), n);
    return v;
}

// Replaces the escapes of a text; false with a message on a bad one.
bool bDesechappe(const std::string& s, std::string& sTexte, std::string& sErreur) {
    sTexte.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            sTexte.push_back(s[i]);
            continue;
        }
        if (i + 1 == s.size()) {
            sErreur = "backslash at the end of the text (write \\\\ for a backslash)";
            return false;
        }
        const char c = s[++i];
        if (c == 'n') sTexte.push_back('\n');
        else if (c == 't') sTexte.push_back('\t');
        else if (c == '\\') sTexte.push_back('\\');
        else {
            sErreur = std::string("unknown escape \\") + c + " (only \\n, \\t and \\\\)";
            return false;
        }
    }
    return true;
}

// The pieces of a text between the singular/plural separators.
std::vector<std::string> vPieces(const std::string& s) {
    std::vector<std::string> v;
    const std::string sSep = kszSeparateur;
    size_t nDebut = 0;
    for (size_t p = s.find(sSep); p != std::string::npos; p = s.find(sSep, nDebut)) {
        v.push_back(s.substr(nDebut, p - nDebut));
        nDebut = p + sSep.size();
    }
    v.push_back(s.substr(nDebut));
    return v;
}

std::string sDecrit(const CSignatureFormat& sig) {
    char sz[4 * CSignatureFormat::NB_ARGUMENT_MAX + 8];
    sig.Decrit(sz, sizeof sz);
    return sz;
}

std::string sDecrit(const std::vector<CSignatureFormat>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? " | " : "") + sDecrit(v[i]);
    return s;
}

// Reads one message line into its language's map; false with an error.
bool bLitLigne(const std::string& sLigne, const std::string& sFichier, int nLigne,
               std::map<uint16_t, CMessage> (&aMessages)[NB_LANGUE], CErreur& err) {
    err.nLigne = nLigne;
    const size_t t1 = sLigne.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : sLigne.find('\t', t1 + 1);
    if (t2 == std::string::npos) {
        err.sMessage = "expected number<TAB>language<TAB>text";
        return false;
    }
    const std::string sNumero = sLigne.substr(0, t1);
    const std::string sLangue = sLigne.substr(t1 + 1, t2 - t1 - 1);
    const std::string sBrut = sLigne.substr(t2 + 1);

    char* pFin = nullptr;
    errno = 0;
    const unsigned long n = std::strtoul(sNumero.c_str(), &pFin, 10);
    if (sNumero.empty() || !std::all_of(sNumero.begin(), sNumero.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        errno != 0 || n > 0xFFFF) {
        err.sMessage = "bad message number '" + sNumero + "' (0 to 65535)";
        return false;
    }
    int nLangue = -1;
    for (int k = 0; k < NB_LANGUE; ++k)
        if (sLangue == kapszLangue[k]) nLangue = k;
    if (nLangue < 0) {
        err.sMessage = "unknown language '" + sLangue + "' (fr, en or es)";
        return false;
    }
    std::string sTexte;
    if (!bDesechappe(sBrut, sTexte, err.sMessage)) return false;
    std::vector<uint32_t> vCar;
    if (!bDecodeUTF8(sTexte, vCar)) {
        err.sMessage = "the text is not valid UTF-8";
        return false;
    }
    const std::vector<std::string> vPiece = vPieces(sTexte);
    const size_t nSeparateur = vPiece.size() - 1;
    if (nSeparateur > RES_FLAG_UTILISATION) {
        err.sMessage = "more than 3 singular/plural separators";
        return false;
    }
    std::vector<CSignatureFormat> vSignature(vPiece.size());
    for (size_t i = 0; i < vPiece.size(); ++i) {
        if (!vSignature[i].bAnalyse(vPiece[i].data(), static_cast<int>(vPiece[i].size()))) {
            err.sMessage = "the text is not a valid format (a size or conversion outside the table, %n, "
                           "'%' at the end, arguments mixed or skipped; write %% for a percent sign)";
            return false;
        }
    }

    auto& mLangue = aMessages[nLangue];
    const uint16_t wNumero = static_cast<uint16_t>(n);
    // Every language of a number comes from one file: the base library's
    // numbers and a module's own never overlap.
    for (int k = 0; k < NB_LANGUE; ++k) {
        auto itAutre = aMessages[k].find(wNumero);
        if (itAutre != aMessages[k].end() && itAutre->second.sFichier != sFichier) {
            err.sMessage = "message " + std::to_string(n) + " is already given in " + itAutre->second.sFichier +
                           ":" + std::to_string(itAutre->second.nLigne);
            return false;
        }
    }
    auto it = mLangue.find(wNumero);
    if (it != mLangue.end()) {
        err.sMessage = "message " + std::to_string(n) + " (" + sLangue + ") already given at " +
                       (it->second.sFichier == sFichier ? "line " : it->second.sFichier + ":") +
                       std::to_string(it->second.nLigne);
        return false;
    }
    // The same arguments in every language.
    for (int k = 0; k < NB_LANGUE; ++k) {
        auto itAutre = aMessages[k].find(wNumero);
        if (itAutre == aMessages[k].end()) continue;
        const auto& vAutre = itAutre->second.vSignature;
        bool bPareil = vAutre.size() == vSignature.size();
        for (size_t i = 0; bPareil && i < vSignature.size(); ++i) bPareil = vAutre[i] == vSignature[i];
        if (!bPareil) {
            err.sMessage = "message " + std::to_string(n) + " (" + sLangue + ") takes the arguments " +
                           sDecrit(vSignature) + " but its " + kapszLangue[k] + " text at line " +
                           std::to_string(itAutre->second.nLigne) + " takes " + sDecrit(vAutre);
            return false;
        }
        break;
    }

    CMessage m;
    m.wNumero = wNumero;
    m.sFichier = sFichier;
    m.nLigne = nLigne;
    m.vSignature = std::move(vSignature);
    m.vPacke = vPacke(sTexte);
    m.byFlags = static_cast<uint8_t>(nSeparateur);
    std::vector<uint8_t> v16 = vPacke(sUTF16LE(vCar));
    if (v16.size() < m.vPacke.size()) {
        m.vPacke = std::move(v16);
        m.byFlags |= RES_FLAG_UTF16;
    }
    if (m.vPacke.size() > 0xFFFF - sizeof(STMessageEntete)) {
        err.sMessage = "the text is too long (" + std::to_string(m.vPacke.size()) + " bytes packed)";
        return false;
    }
    mLangue.emplace(wNumero, std::move(m));
    return true;
}

void EcritOctets(std::ostream& os, const std::vector<uint8_t>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
        if (i % 16 == 0) os << (i ? "\n    " : "    ");
        char sz[8];
        std::snprintf(sz, sizeof sz, "0x%02X,", v[i]);
        os << sz;
    }
    os << "\n";
}

std::string sSource(int nModule, const std::string& sNomFichier, const std::map<uint16_t, CMessage> (&aMessages)[NB_LANGUE]) {
    std::ostringstream os;
    const std::string sN = std::to_string(nModule);
    os << "// Message table of module " << sN << ", written by kvrespack from " << sNomFichier
       << ". Do not edit.\n#include \"base/resources/RessourceModule.h\"\n\nnamespace {\n";
    for (int l = 0; l < NB_LANGUE; ++l) {
        const auto& m = aMessages[l];
        if (m.empty()) continue;
        std::vector<uint8_t> vBuffer;
        std::vector<uint32_t> vIndex;
        os << "\n// " << kapszLangue[l] << ": " << m.size() << " messages.\n";
        for (const auto& [wNumero, msg] : m) {
            vIndex.push_back(static_cast<uint32_t>(vBuffer.size()));
            const uint16_t wTaille = static_cast<uint16_t>(sizeof(STMessageEntete) + msg.vPacke.size());
            const uint16_t wLongueur = static_cast<uint16_t>(msg.vPacke.size());
            const uint8_t abyEntete[sizeof(STMessageEntete)] = {
                static_cast<uint8_t>(wTaille), static_cast<uint8_t>(wTaille >> 8),
                static_cast<uint8_t>(wNumero), static_cast<uint8_t>(wNumero >> 8),
                msg.byFlags,
                static_cast<uint8_t>(wLongueur), static_cast<uint8_t>(wLongueur >> 8)};
            vBuffer.insert(vBuffer.end(), std::begin(abyEntete), std::end(abyEntete));
            vBuffer.insert(vBuffer.end(), msg.vPacke.begin(), msg.vPacke.end());
        }
        os << "const uint8_t _pbyBufferRes_" << kapszSuffixe[l] << sN << "[] = {\n";
        EcritOctets(os, vBuffer);
        os << "};\nconst uint32_t _pnIndexRes_" << kapszSuffixe[l] << sN << "[] = {";
        for (size_t i = 0; i < vIndex.size(); ++i) os << (i ? ", " : "") << vIndex[i];
        os << "};\n";
    }
    os << "\n}  // namespace\n\nextern const STMessageTable gstMessageTable" << sN << ";\nconst STMessageTable gstMessageTable"
       << sN << " = {\n";
    for (int l : {LANGUE_FR, LANGUE_EN, LANGUE_ES}) {
        const std::string sB = std::string(kapszSuffixe[l]) + sN;
        if (aMessages[l].empty())
            os << "    {nullptr, 0, nullptr, 0},\n";
        else
            os << "    {_pbyBufferRes_" << sB << ", sizeof(_pbyBufferRes_" << sB << "), _pnIndexRes_" << sB
               << ", " << aMessages[l].size() << "},\n";
    }
    os << "};\n";
    return os.str();
}

}  // namespace

namespace {

// Reads one messages file into the maps; false after printing its errors.
bool bLitFichier(const std::string& sEntree, std::map<uint16_t, CMessage> (&aMessages)[NB_LANGUE]) {
    std::ifstream is(sEntree, std::ios::binary);
    if (!is) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", sEntree.c_str(), std::strerror(errno));
        return false;
    }
    std::string sLigne;
    int nLigne = 0;
    int nErreur = 0;
    while (std::getline(is, sLigne)) {
        ++nLigne;
        if (!sLigne.empty() && sLigne.back() == '\r') sLigne.pop_back();
        if (nLigne == 1 && sLigne.compare(0, 3, "\xEF\xBB\xBF") == 0) sLigne.erase(0, 3);
        if (sLigne.empty() || sLigne[0] == '#') continue;
        CErreur err;
        if (!bLitLigne(sLigne, sEntree, nLigne, aMessages, err)) {
            std::fprintf(stderr, "%s:%d: error: %s\n", sEntree.c_str(), err.nLigne, err.sMessage.c_str());
            ++nErreur;
        }
    }
    if (is.bad()) {
        std::fprintf(stderr, "%s: read error\n", sEntree.c_str());
        return false;
    }
    return nErreur == 0;
}

int nUsage() {
    std::fprintf(stderr,
                 "usage: kvrespack <module-number> <output.cpp> <messages-file>...\n"
                 "       kvrespack --check <messages-file>...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return nUsage();
    std::map<uint16_t, CMessage> aMessages[NB_LANGUE];
    if (std::strcmp(argv[1], "--check") == 0) {
        bool bOk = true;
        for (int i = 2; i < argc; ++i) bOk = bLitFichier(argv[i], aMessages) && bOk;
        return bOk ? 0 : 1;
    }
    if (argc < 4) return nUsage();
    char* pFin = nullptr;
    const long nModule = std::strtol(argv[1], &pFin, 10);
    if (!*argv[1] || *pFin || nModule < 0 || nModule > 99999) {
        std::fprintf(stderr, "kvrespack: bad module number '%s'\n", argv[1]);
        return 2;
    }
    bool bOk = true;
    std::string sNoms;
    for (int i = 3; i < argc; ++i) {
        const std::string sEntree = argv[i];
        bOk = bLitFichier(sEntree, aMessages) && bOk;
        sNoms += (i > 3 ? " and " : "") + sEntree.substr(sEntree.find_last_of('/') + 1);
    }
    if (!bOk) return 1;

    const std::string sCode = sSource(static_cast<int>(nModule), sNoms, aMessages);
    // Written beside the target and renamed, so that a failed run never
    // leaves a half-written source that the build would take as current.
    const std::string sSortie = argv[2];
    const std::string sTemp = sSortie + ".tmp";
    {
        std::ofstream os(sTemp, std::ios::binary | std::ios::trunc);
        os << sCode;
        if (!os.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", sTemp.c_str());
            std::remove(sTemp.c_str());
            return 1;
        }
    }
    if (std::rename(sTemp.c_str(), sSortie.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", sSortie.c_str(), std::strerror(errno));
        std::remove(sTemp.c_str());
        return 1;
    }
    return 0;
}
