/*
 * Drives one loaded module from start to end: Charge runs the start-up steps in a fixed order,
 * bAppelle turns text arguments into a frame of pointers and calls a function's handler, and the
 * destructor undoes the steps. Fonctions copies the module's raw function table into plain records
 * whose row and syntax positions match that table, so bAppelle chooses from the copy and calls
 * through the original. The bLit functions parse and range-check each number before it reaches the
 * frame. Calls on one CModule share its module object, the current call record set in it and the
 * result slot counter.
 */
#include "host/driver/ModuleHost.h"

#include <dlfcn.h>
#include <link.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/abi/IKLLibrary.h"
#include "base/abi/IObjetBase.h"
#include "host/services/HostErreur.h"

namespace kvhost {
namespace {

using PFN_CheckVersion = int (*)();
using PFN_InitLib = int (*)(void*);
using PFN_TermLib = void (*)();
using PFN_Info = int64_t (*)(unsigned, int);
using PFN_Query = void* (*)(int);
using PFN_Execution = int (*)(int, void*, ...);
using PFN_InitKL = int (*)(void*, int, int);

// Both numbers go unchanged to the two optional binding exports that Charge calls once Execution
// has succeeded.
constexpr int kVersionValeurs = 2;
constexpr int kCompatValeurs = 2;

// The base type of a signature code: the low 16 bits without the flag bits
// 9, 12, 14 and 15, which the stubs read like the base code (0x8083 as 0x83).
uint32_t nTypeBase(uint32_t code) { return code & 0xFFFF & ~uint32_t{0xD200}; }

// All these codes are passed the same way, as a counted wide string object. A code missing here
// falls through to the real, boolean and integer cases of bAppelle, and is refused if none of them
// takes it.
bool bTypeChaine(uint32_t code) {
    switch (nTypeBase(code)) {
        case 0x27: case 0x2F: case 0x31: case 0x43: case 0x5B: case 0x74:
        case 0x79: case 0x7A: case 0x7F: case 0x82: case 0x83:
            return true;
        default:
            return false;
    }
}

// Storage of one argument in the frame.
struct CArgument {
    // One argument uses just one of these members, and the frame points at that member. The
    // destructor runs for numeric arguments too, where psz is still null. For strings it frees the
    // pointer found there after the call, since the handler receives the address of psz itself.
    int64_t n = 0;
    double d = 0;
    unsigned char* psz = nullptr;  // counted wide string object
    ~CArgument() { LibereChaine(psz); }
};

}  // namespace

// Flag bits are dropped first, so 0x8004 reads as 0x04, an unsigned integer of 4 bytes. The two
// outputs are left untouched when the result is false.
bool bTypeEntier(uint32_t nType, int& nOctets, bool& bSigne) {
    switch (nTypeBase(nType)) {
        case 0x02: nOctets = 1; bSigne = false; return true;
        case 0x03: nOctets = 2; bSigne = false; return true;
        case 0x04: nOctets = 4; bSigne = false; return true;
        case 0x05: nOctets = 8; bSigne = false; return true;
        case 0x06: nOctets = 1; bSigne = true; return true;
        case 0x07: nOctets = 2; bSigne = true; return true;
        case 0x08: nOctets = 4; bSigne = true; return true;
        case 0x09: nOctets = 8; bSigne = true; return true;
        case 0x0E: nOctets = 8; bSigne = false; return true;  // system integer (handles)
        default: return false;
    }
}

// Works in two passes: the first checks the whole shape by hand, the second lets from_chars
// compute the value. The shape check is what refuses "inf" and "nan", which from_chars would
// accept.
bool bLitReel(const std::string& sTexte, int nPosition, double& d, std::string& sErreur) {
    const char* const pDebut = sTexte.c_str();
    const char* const pFin = pDebut + sTexte.size();
    const char* p = pDebut;
    if (p < pFin && (*p == '-' || *p == '+')) ++p;
    const char* const pNombre = *pDebut == '+' ? pDebut + 1 : pDebut;  // from_chars takes no "+"
    auto chiffres = [&] {
        const char* q = p;
        while (p < pFin && *p >= '0' && *p <= '9') ++p;
        return p - q;
    };
    // Digits before and after the point are counted together, so "5." and ".5" both pass while "."
    // alone, with a count of 0, is refused.
    auto nChiffres = chiffres();
    if (p < pFin && *p == '.') {
        ++p;
        nChiffres += chiffres();
    }
    bool bForme = nChiffres > 0;
    // An exponent mark needs at least one digit after its optional sign: "1e+5" passes, "1e" and
    // "1e+" do not.
    if (bForme && p < pFin && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < pFin && (*p == '-' || *p == '+')) ++p;
        bForme = chiffres() > 0;
    }
    // Stopping before the end means trailing text, as in "1.5x", where p rests on the x. An empty
    // text is refused by the digit count.
    if (!bForme || p != pFin) {
        sErreur = "argument " + std::to_string(nPosition) + " is not a number: \"" + sTexte + "\"";
        return false;
    }
    const std::from_chars_result r = std::from_chars(pNombre, pFin, d, std::chars_format::general);
    // The shape is already known to be good, so a failure here is one of magnitude: "1e999" is too
    // large for a double, and "1e-999" too small.
    if (r.ec != std::errc() || r.ptr != pFin) {
        sErreur = "argument " + std::to_string(nPosition) + " is out of range for a real: \"" + sTexte + "\"";
        return false;
    }
    return true;
}

bool bLitEntier(const std::string& sTexte, uint32_t nType, int nPosition, int64_t& n, std::string& sErreur) {
    int nOctets = 0;
    bool bSigne = false;
    // The type is checked before the text is read, because the limits below need its width and
    // sign. Code 0, which bAppelle passes for a parameter without a signature entry, ends here as
    // well.
    if (!bTypeEntier(nType, nOctets, bSigne)) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "0x%X", nType);
        sErreur = "argument " + std::to_string(nPosition) + " has a type the driver cannot pass (" + sz + ")";
        return false;
    }
    // An optional sign, then decimal digits or "0x" and hexadecimal digits,
    // and nothing else (no spaces, no trailing text). The magnitude is read
    // digit by digit; bDepasse notes one beyond 64 bits.
    const char* p = sTexte.c_str();
    const bool bNegatif = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    unsigned nBase = 10;
    // Reading p[1] stays inside the text: it is reached only when p[0] is '0', so at worst it is
    // the terminating null.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        nBase = 16;
        p += 2;
    }
    uint64_t u = 0;
    bool bDepasse = false;
    // Marks the place after the sign and the prefix, so that "", "-" and "0x" are all seen as
    // having no digits.
    const char* const pDebut = p;
    for (; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        unsigned nChiffre;
        if (c >= '0' && c <= '9') nChiffre = c - '0';
        else if (nBase == 16 && c >= 'a' && c <= 'f') nChiffre = c - 'a' + 10u;
        else if (nBase == 16 && c >= 'A' && c <= 'F') nChiffre = c - 'A' + 10u;
        else break;
        // Tests before multiplying, so u never wraps. In base 10 with u = 1844674407370955161, a
        // next digit 5 gives exactly the 64-bit maximum and is taken, while 6 sets bDepasse. The
        // loop goes on after that, so a bad character further along is still reported as "not an
        // integer" rather than as out of range.
        if (u > (UINT64_MAX - nChiffre) / nBase) bDepasse = true;
        else u = u * nBase + nChiffre;
    }
    if (p == pDebut || *p) {
        sErreur = "argument " + std::to_string(nPosition) + " is not an integer: \"" + sTexte + "\"";
        return false;
    }
    // Magnitude limits of the type: [0, 2^bits - 1] unsigned, [-2^(bits-1), 2^(bits-1) - 1] signed.
    const int nBits = nOctets * 8;
    // The 64-bit unsigned case is apart because shifting a 64-bit value by 64 is undefined in C++.
    const uint64_t nMaxPositif = bSigne ? (uint64_t{1} << (nBits - 1)) - 1
                                        : (nBits == 64 ? UINT64_MAX : (uint64_t{1} << nBits) - 1);
    // The negative limit is one more than the positive one: for a signed byte, 128 against 127, so
    // "-128" passes and ends in the low byte 0x80. For unsigned types it is 0, which still lets
    // "-0" through.
    const uint64_t nMaxNegatif = bSigne ? uint64_t{1} << (nBits - 1) : 0;
    if (bDepasse || u > (bNegatif ? nMaxNegatif : nMaxPositif)) {
        const std::string sMin = bSigne ? "-" + std::to_string(nMaxNegatif) : "0";
        sErreur = "argument " + std::to_string(nPosition) + " is out of range for " +
                  (bSigne ? "a signed " : "an unsigned ") + std::to_string(nOctets) + "-byte integer (" + sMin +
                  " to " + std::to_string(nMaxPositif) + "): \"" + sTexte + "\"";
        return false;
    }
    // Two's complement bits of the value; the frame slot is read at the type's width.
    n = static_cast<int64_t>(bNegatif ? 0 - u : u);
    return true;
}

// The library holding this code, found by its address range: dladdr would
// also seek the nearest of its 1,500 exported symbols, which nothing here
// reads (a twentieth of a module's loading in a kvsql run).
void* hGetVM() {
    // Worked out once, on the first call, and kept for the whole process, a null result included.
    // The handle is never closed here.
    static void* h = [] {
        dl_find_object fo{};
        if (_dl_find_object(reinterpret_cast<void*>(&nRepondRequete), &fo) != 0 || !fo.dlfo_link_map ||
            !fo.dlfo_link_map->l_name)
            return static_cast<void*>(nullptr);
        // RTLD_NOLOAD gives a handle to the library already in memory and never loads a second
        // copy.
        return dlopen(fo.dlfo_link_map->l_name, RTLD_NOW | RTLD_NOLOAD);
    }();
    return h;
}

// The null test matters: with glibc a null handle is RTLD_DEFAULT, and dlsym would then search the
// whole process instead of this module.
void* CModule::dlsymModule(const char* nom) const { return m_h ? dlsym(m_h, nom) : nullptr; }

// The module is held by a unique_ptr from the start, so each early return runs the destructor.
// That one reads the flags set along the way and ends just the steps that succeeded.
std::unique_ptr<CModule> CModule::Charge(const std::string& sChemin, std::string& sErreur) {
    std::unique_ptr<CModule> m(new CModule());
    // RTLD_NOW makes an unresolved symbol fail here, with a message, rather than at a later call.
    // RTLD_LOCAL keeps the module's exports, whose names are the same from one module to the next,
    // out of the global lookup.
    m->m_h = dlopen(sChemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m->m_h) {
        const char* e = dlerror();
        sErreur = e ? e : "dlopen failed";
        return nullptr;
    }
    auto check = m->Symbole<PFN_CheckVersion>("CheckVersion");
    if (!check || check() != 25) {
        sErreur = "CheckVersion missing or not 25";
        return nullptr;
    }
    // This export is optional. The flag is set only after it succeeds, so ExternalTermLibrary is
    // not called for a library that refused to start.
    if (auto init = m->Symbole<PFN_InitLib>("bExternalInitLibrary")) {
        if (!init(m->m_h)) {
            sErreur = "bExternalInitLibrary failed";
            return nullptr;
        }
        m->m_bInitLib = true;
    }
    void* hVM = hGetVM();
    if (!hVM) {
        sErreur = "the virtual machine library is not loaded";
        return nullptr;
    }
    STInfoExecution info{sizeof(STInfoExecution), hVM, 0, 0, LibShop()};
    // nExecution returns 0 when the export is missing, so a module without Execution is refused
    // just like one that reports failure.
    if (!m->nExecution(EXEC_INITIALISE, &info)) {
        sErreur = "Execution(3985) failed";
        return nullptr;
    }
    m->m_bExecution = true;
    if (auto conv = m->Symbole<PFN_InitKL>("bInitKLConvFromVM")) conv(hVM, kVersionValeurs, kCompatValeurs);
    if (auto calc = m->Symbole<PFN_InitKL>("bInitKLCalcFromVM")) calc(hVM, kVersionValeurs, kCompatValeurs);
    // A module without InfoComposante yields 0 here, hence a null descriptor, and Fonctions then
    // returns an empty list.
    m->m_pstDescripteur = reinterpret_cast<const STKLComposante*>(m->nInfo(INFOCOMPO_DESCRIPTEUR, 0));
    EnregistreComposante(m->m_pstDescripteur);
    // Null for a module without a module object (the SQL engine).
    m->m_piObjet = static_cast<IKLLibrary*>(m->pQueryProxy(60));
    return m;
}

// The order matters: the descriptor, the module object and the termination functions all belong to
// the module's library, so dlclose comes last. The descriptor is withdrawn first, while its memory
// is still mapped.
CModule::~CModule() {
    OublieComposante(m_pstDescripteur);
    if (m_bExecution) nExecution(EXEC_TERMINE, nullptr);
    if (m_piObjet) m_piObjet->Release();
    if (m_bInitLib) {
        if (auto term = Symbole<PFN_TermLib>("ExternalTermLibrary")) term();
    }
    if (m_h) dlclose(m_h);
}

int64_t CModule::nInfo(unsigned nType, int nIndex) const {
    auto info = Symbole<PFN_Info>("InfoComposante");
    return info ? info(nType, nIndex) : 0;
}

void* CModule::pQueryProxy(int nProxy) const {
    auto query = Symbole<PFN_Query>("pQueryProxy");
    return query ? query(nProxy) : nullptr;
}

int CModule::nExecution(int nCode, void* pInfo) const {
    auto exec = Symbole<PFN_Execution>("Execution");
    return exec ? exec(nCode, pInfo) : 0;
}

std::vector<CFonctionInfo> CModule::Fonctions() const {
    std::vector<CFonctionInfo> out;
    const STKLComposante* d = m_pstDescripteur;
    if (!d || !d->pstFonctions) return out;
    std::vector<CElementInfo> noms = LitBlocNom(d);
    for (int i = 0; i < d->nNbFonction; ++i) {
        const STKLFonction& f = d->pstFonctions[i];
        CFonctionInfo fi;
        fi.nElement = f.nElement;
        fi.nIndice = i;
        // The function table holds numbers only; names come from the name block, matched on kind
        // 'F' and element number. A function without an entry keeps an empty name.
        for (const CElementInfo& e : noms)
            if (e.cGenre == 'F' && e.nElement == f.nElement) fi.sNom = e.sNom;
        for (int s = 0; s < f.nNbSyntaxe; ++s) {
            const STKLSyntaxe& sx = f.pstSyntaxes[s];
            CSyntaxeInfo si;
            si.nMot = sx.nSyntaxe;
            const unsigned char* sig = static_cast<const unsigned char*>(sx.pSignature);
            // Reads one code more than there are parameters, since entry 0 is the result type: a
            // syntax word with a count of 2 gives 3 codes, or 12 bytes. A null signature leaves
            // the list empty.
            for (int k = 0; sig && k <= si.nNbParam(); ++k) {
                uint32_t code;
                std::memcpy(&code, sig + 4 * k, 4);  // any byte alignment
                si.signature.push_back(code);
            }
            fi.syntaxes.push_back(std::move(si));
        }
        out.push_back(std::move(fi));
    }
    return out;
}

// The first function of that name and its first syntax with the right count decide the outcome.
// When a text does not convert, the call fails with that message and no other syntax is tried.
bool CModule::bAppelle(const std::string& sNom, const std::vector<std::string>& args, CHostResultat& res,
                       std::string& sErreur) {
    if (!m_piObjet) {
        sErreur = "the module has no module object";
        return false;
    }
    for (const CFonctionInfo& f : Fonctions()) {
        if (f.sNom != sNom) continue;
        for (size_t s = 0; s < f.syntaxes.size(); ++s) {
            const CSyntaxeInfo& sx = f.syntaxes[s];
            // Method forms (0x100) and procedure-call forms (0x80) take no
            // call record: only the driver of objects (Pilote.h) calls them.
            if (sx.nMot & 0x180) continue;
            if (sx.nNbParam() != static_cast<int>(args.size())) continue;
            // Sized once and never grown, because the frame keeps addresses inside these elements.
            // The frame has one more entry, left null, so it is never empty even without
            // arguments.
            std::vector<CArgument> valeurs(args.size());
            std::vector<void*> frame(args.size() + 1, nullptr);
            for (size_t k = 0; k < args.size(); ++k) {
                // Parameter k has its code at k + 1, after the result type.
                uint32_t code = sx.signature.size() > k + 1 ? sx.signature[k + 1] : 0;
                CArgument& v = valeurs[k];
                if (bTypeChaine(code)) {
                    v.psz = pCreeChaineW(sVersLarge(args[k]));
                    // The slot receives the address of the string pointer, not the string: one
                    // more level of indirection than a plain pointer to the text.
                    frame[k] = &v.psz;
                } else if (nTypeBase(code) == 0x0C) {
                    if (!bLitReel(args[k], static_cast<int>(k + 1), v.d, sErreur)) return false;
                    frame[k] = &v.d;
                } else if (nTypeBase(code) == 0x01) {
                    const std::string& t = args[k];
                    v.n = (t == "1" || t == "true" || t == "Vrai" || t == "vrai") ? 1 : 0;
                    // A zero is accepted only for a known word for false. Other spellings, such as
                    // "TRUE" or "yes", are errors and do not silently become false.
                    if (!v.n && t != "0" && t != "false" && t != "Faux" && t != "faux") {
                        sErreur = "argument " + std::to_string(k + 1) + " is not a boolean: " + t;
                        return false;
                    }
                    frame[k] = &v.n;
                } else {
                    if (!bLitEntier(args[k], code, static_cast<int>(k + 1), v.n, sErreur)) return false;
                    frame[k] = &v.n;  // little-endian: a narrower view reads the low bytes
                }
            }
            // A syntax the table lists without a handler cannot be called.
            if (!m_pstDescripteur->pstFonctions[f.nIndice].pstSyntaxes[s].pfnHandler) {
                sErreur = "this syntax of " + sNom + " has no handler";
                return false;
            }
            STKLAppel appel{};
            appel.piVM = &VM();
            appel.nIndice = static_cast<uint32_t>(f.nIndice);
            // Each call made takes a new slot number, and bPrendResultat below fetches the result
            // by that number, so a result left by an earlier call is not mistaken for this one.
            appel.nSlotResultat = m_nProchainSlot++;
            STKLAppel* ancien = m_piObjet->ChangeContexteAppel(&appel);
            int rc = m_pstDescripteur->pstFonctions[f.nIndice].pstSyntaxes[s].pfnHandler(&appel, m_piObjet, frame.data());
            // The previous record goes back before rc is tested, so a redirected call restores it
            // too. Without this the module object would keep the address of appel, a local that
            // dies on return.
            m_piObjet->ChangeContexteAppel(ancien);
            if (rc != 0) {
                sErreur = "the call was redirected (" + std::to_string(rc) + ")";
                return false;
            }
            res = CHostResultat{};
            VM().bPrendResultat(appel.nSlotResultat, res);
            // An object handed back carries a reference for the caller; this
            // call keeps no object, so it gives the reference back.
            if ((res.nCode & 0xFF) == 111 && res.pObjet) {
                static_cast<IObjetComposante*>(res.pObjet)->vRelease();
                res.pObjet = nullptr;
            }
            // The module raised its error into its error object: read it, then
            // put the object back to "no error" for the next call.
            if (CXError* e = m_piObjet->pclGetError(); e && nErreurU32(e, ERR_OFS_NIVEAU) != 1) {
                // The error fields are copied before EffaceErreurVM resets the object they are
                // read from. res then holds the level, code and message although the function
                // returns false.
                res.nErreurNiveau = nErreurU32(e, ERR_OFS_NIVEAU);
                res.nErreurCode = nErreurU32(e, ERR_OFS_CODE);
                res.sErreurMessage = sErreurTexte(e, ERR_OFS_MSG_UTILISATEUR);
                EffaceErreurVM(e);
                sErreur = "error " + std::to_string(res.nErreurCode) + ": " + sVersUTF8(res.sErreurMessage);
                return false;
            }
            return true;
        }
        sErreur = "no syntax of " + sNom + " takes " + std::to_string(args.size()) + " argument(s)";
        return false;
    }
    sErreur = "no function named " + sNom;
    return false;
}

}  // namespace kvhost
