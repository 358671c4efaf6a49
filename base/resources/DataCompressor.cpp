#include "base/resources/DataCompressor.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/resources/RessourceModule.h"
#include "base/text/CodePage.h"

// Each table ascending: the packer finds a byte by binary search.
const uint8_t CDataCompressor::ms_abyCharset[NB_CHARSET][TAILLE_CHARSET] = {
    // 0: running lower-case text.
    {0x20, 0x27, 0x2C, 0x2E, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C,
     0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0xA9, 0xC3},
    // 1: capitals and sentence punctuation.
    {0x0A, 0x22, 0x28, 0x29, 0x2D, 0x3A, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A,
     0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A},
    // 2: digits and the other ASCII signs.
    {0x09, 0x21, 0x23, 0x24, 0x25, 0x26, 0x2A, 0x2B, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
     0x37, 0x38, 0x39, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x5B, 0x5C, 0x5D, 0x5F, 0x7B, 0x7C, 0x7D},
    // 3: the rest of accented French and Spanish in UTF-8; FE and FF stand
    // in the two entries that escapes shadow.
    {0x80, 0x81, 0x87, 0x88, 0x89, 0x8A, 0x91, 0x93, 0x99, 0xA0, 0xA1, 0xA2, 0xA7, 0xA8, 0xAA, 0xAB,
     0xAD, 0xAE, 0xAF, 0xB1, 0xB3, 0xB4, 0xB9, 0xBA, 0xBB, 0xBC, 0xBF, 0xC2, 0xC5, 0xE2, 0xFE, 0xFF},
};

namespace {

constexpr int kSymboleMax = 39;
constexpr int kEchappementOctet = 38;
constexpr int kEchappementSuite = 39;
constexpr int kBase = 255;

// Decodes UTF-16 code units (low byte first) into wide characters, joining
// surrogate pairs; a lone surrogate is kept as read and a trailing odd byte
// gives '?'. Writes at most nCapacite characters (none with a null pOut) and
// returns the count of the whole text. Stands in for the shared UTF-16
// conversion until the string layer provides one.
int nUTF16LEVersLarge(const uint8_t* pby, int nOctets, wchar_t* pOut, int nCapacite) {
    int nCar = 0;
    auto Ajoute = [&](wchar_t c) {
        if (pOut && nCar < nCapacite) pOut[nCar] = c;
        ++nCar;
    };
    int i = 0;
    for (; i + 1 < nOctets; i += 2) {
        uint32_t u = pby[i] | (static_cast<uint32_t>(pby[i + 1]) << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < nOctets) {
            uint32_t u2 = pby[i + 2] | (static_cast<uint32_t>(pby[i + 3]) << 8);
            if (u2 >= 0xDC00 && u2 < 0xE000) {
                Ajoute(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (u2 - 0xDC00)));
                i += 2;
                continue;
            }
        }
        Ajoute(static_cast<wchar_t>(u));
    }
    if (i < nOctets) Ajoute(L'?');
    return nCar;
}

}  // namespace

// ---- Helpers -------------------------------------------------------------

int CDataCompressor::_nGetValue(uint8_t by, int nCharset) {
    if (nCharset < 0 || nCharset >= NB_CHARSET) return -1;
    const uint8_t* pTable = ms_abyCharset[nCharset];
    int nBas = 0;
    int nHaut = (nCharset == CHARSET_3 ? TAILLE_CHARSET_3 : TAILLE_CHARSET) - 1;
    while (nBas <= nHaut) {
        int nMilieu = (nBas + nHaut) / 2;
        if (pTable[nMilieu] == by) return nMilieu + 8;
        if (pTable[nMilieu] < by) nBas = nMilieu + 1;
        else nHaut = nMilieu - 1;
    }
    return -1;
}

int CDataCompressor::_nGetCharset(int nSymbole) {
    if (nSymbole < 0 || nSymbole > 7) return -1;
    return nSymbole & 3;
}

int CDataCompressor::_nGetCharsetSwitch(int nCharset) {
    if (nCharset < 0 || nCharset >= NB_CHARSET) return CHARSETSHIFT_AUCUN;
    return 4 + nCharset;
}

// ---- Unpacking -----------------------------------------------------------

bool CDataCompressor::_bContexteEchappement(eCHARSETSHIFT eShift) const {
    if (eShift == CHARSETSHIFT_AUCUN) return m_eCharset == CHARSET_3;
    return eShift == CHARSETSHIFT_3 && m_eCharset != CHARSET_3;
}

void CDataCompressor::_AddASCIIDigit(uint8_t by) {
    if (m_llLongueur < static_cast<long long>(m_nCapacite) - 1) m_pOut[m_llLongueur] = static_cast<char>(by);
    ++m_llLongueur;
}

void CDataCompressor::_AddASCIIDigit(int nSymbole, eCHARSETSHIFT& eShift) {
    if (nSymbole < 0 || nSymbole > kSymboleMax) return;
    if (nSymbole < 4) {
        eShift = static_cast<eCHARSETSHIFT>(nSymbole);
        return;
    }
    if (nSymbole < 8) {
        m_eCharset = static_cast<eCHARSET>(nSymbole - 4);
        eShift = CHARSETSHIFT_AUCUN;
        return;
    }
    int nTable = eShift == CHARSETSHIFT_AUCUN ? static_cast<int>(m_eCharset) : static_cast<int>(eShift);
    eShift = CHARSETSHIFT_AUCUN;
    _AddASCIIDigit(ms_abyCharset[nTable][nSymbole - 8]);
}

int CDataCompressor::nDeCompress(char* pOut, int* pnCapacite, const uint8_t* pbyEntree, int nEntree) {
    m_pOut = pOut;
    m_nCapacite = (pOut && pnCapacite && *pnCapacite > 0) ? *pnCapacite : 0;
    m_pbyEntree = pbyEntree;
    m_nEntree = nEntree;
    m_llLongueur = 0;
    m_eCharset = CHARSET_0;
    eCHARSETSHIFT eShift = CHARSETSHIFT_AUCUN;

    int nResultat = RES_OK;
    if (nEntree < 0 || (!pbyEntree && nEntree > 0)) nResultat = RES_INVALIDE;
    int i = 0;
    while (nResultat == RES_OK && nEntree - i >= 2) {
        const int a = pbyEntree[i], b = pbyEntree[i + 1];
        if (a == 0 || b == 0) {
            nResultat = RES_INVALIDE;
            break;
        }
        i += 2;
        const int v = (a - 1) * kBase + (b - 1);
        const int anSymbole[3] = {v / 1600, v % 1600 / 40, v % 40};
        // Only the first symbol can leave the range (v of 64000 and above).
        if (anSymbole[0] > kSymboleMax) {
            nResultat = RES_INVALIDE;
            break;
        }
        for (int nSymbole : anSymbole) {
            if ((nSymbole == kEchappementOctet || nSymbole == kEchappementSuite) && _bContexteEchappement(eShift)) {
                // The escape ends the group; its raw bytes follow it.
                if (i >= nEntree) {
                    nResultat = RES_ECHAPPEMENT;
                } else if (nSymbole == kEchappementOctet) {
                    _AddASCIIDigit(pbyEntree[i++]);
                } else {
                    const int n = pbyEntree[i];
                    if (n > nEntree - i - 1) {
                        nResultat = RES_ECHAPPEMENT;
                    } else {
                        for (int k = 1; k <= n; ++k) _AddASCIIDigit(pbyEntree[i + k]);
                        i += n + 1;
                    }
                }
                break;
            }
            _AddASCIIDigit(nSymbole, eShift);
        }
    }
    if (nResultat == RES_OK && nEntree - i == 1) {
        // A last lone byte holds one symbol, never an escape.
        const int nSymbole = pbyEntree[i] - 1;
        if (nSymbole < 0 || nSymbole > kSymboleMax) nResultat = RES_INVALIDE;
        else _AddASCIIDigit(nSymbole, eShift);
    }

    if (nResultat != RES_OK) {
        // Leave what was unpacked terminated, so that a caller who ignores
        // the result never reads an open-ended buffer.
        if (m_nCapacite > 0) {
            long long n = m_llLongueur < m_nCapacite - 1 ? m_llLongueur : m_nCapacite - 1;
            m_pOut[n] = 0;
        }
        return nResultat;
    }
    if (pnCapacite) *pnCapacite = m_llLongueur > INT_MAX ? INT_MAX : static_cast<int>(m_llLongueur);
    if (m_llLongueur < m_nCapacite) {
        m_pOut[m_llLongueur] = 0;
        return RES_OK;
    }
    // Also a capacity of 0: there is not even room for the terminator.
    if (m_nCapacite > 0) m_pOut[m_nCapacite - 1] = 0;
    return RES_TROP_PETIT;
}

int CDataCompressor::s_nDeCompress(wchar_t* pszOut, int* pnCapacite, const STRessourceModule* pstRes) {
    const int nCapacite = pnCapacite ? *pnCapacite : 0;
    auto Echec = [pnCapacite](int nCode) {
        if (pnCapacite) *pnCapacite = -1;
        return nCode;
    };
    // The byte buffer below must hold 1.5 x L + 2 in an int.
    if (!pstRes || (!pstRes->pbyDonnees && pstRes->nTaille > 0) || pstRes->nTaille > (INT_MAX - 2) / 3 * 2)
        return Echec(RES_INVALIDE);
    const int nTaille = static_cast<int>(pstRes->nTaille);
    const int nOctetsMax = nTaille + nTaille / 2 + 2;

    char abyPile[256];
    char* pbyOctets = abyPile;
    if (nOctetsMax > static_cast<int>(sizeof(abyPile))) {
        pbyOctets = static_cast<char*>(std::malloc(static_cast<size_t>(nOctetsMax)));
        if (!pbyOctets) return Echec(RES_MEMOIRE);
    }
    struct CLibere {
        char* p;
        char* pPile;
        ~CLibere() {
            if (p != pPile) std::free(p);
        }
    } clLibere{pbyOctets, abyPile};

    CDataCompressor clDecompresseur;
    int nOctets = nOctetsMax;
    int nResultat = clDecompresseur.nDeCompress(pbyOctets, &nOctets, pstRes->pbyDonnees, nTaille);
    if (nResultat != RES_OK && nResultat != RES_TROP_PETIT) return Echec(nResultat);
    if (nResultat == RES_TROP_PETIT) nOctets = nOctetsMax - 1;

    // Characters of the whole text, then as many as fit before the terminator.
    const bool bSortie = pszOut && nCapacite > 0;
    const int nPlace = bSortie ? nCapacite - 1 : 0;
    int nCar;
    if (pstRes->nEncodage == RES_ENCODAGE_UTF8) {
        nCar = nOctets > 0 ? MultiByteToWideChar(65001, 0, pbyOctets, nOctets, nullptr, 0) : 0;
        if (nPlace > 0 && nCar > 0)
            MultiByteToWideChar(65001, 0, pbyOctets, nOctets, pszOut, nCar < nPlace ? nCar : nPlace);
    } else if (pstRes->nEncodage == RES_ENCODAGE_UTF16LE) {
        nCar = nUTF16LEVersLarge(reinterpret_cast<const uint8_t*>(pbyOctets), nOctets, bSortie ? pszOut : nullptr,
                                 nPlace);
    } else {
        return Echec(RES_INVALIDE);
    }
    if (pnCapacite) *pnCapacite = nCar;
    if (bSortie && nCar < nCapacite) {
        pszOut[nCar] = 0;
        return RES_OK;
    }
    if (bSortie) pszOut[nPlace] = 0;
    return RES_TROP_PETIT;
}

wchar_t* CDataCompressor::s_pszDeCompress(const STRessourceModule* pstRes) {
    if (!pstRes || pstRes->nTaille > (INT_MAX - 2) / 3 * 2) return nullptr;
    const int nTaille = static_cast<int>(pstRes->nTaille);
    int nCapacite = nTaille + nTaille / 2 + 2;
    wchar_t* psz = static_cast<wchar_t*>(std::malloc(static_cast<size_t>(nCapacite) * sizeof(wchar_t)));
    if (!psz) return nullptr;
    if (s_nDeCompress(psz, &nCapacite, pstRes) != RES_OK) {
        std::free(psz);
        return nullptr;
    }
    return psz;
}

// ---- Packing -------------------------------------------------------------
//
// The packer weighs every way of writing the text at once (a shortest path
// over the input positions). Costs count thirds of an output byte: a symbol
// is 2 (three symbols to two bytes), a raw byte 3. A state is the locked
// table, the pending shift and the place of the next symbol in its group
// (0-2); an escape completes its group, so it costs the symbols left in the
// group besides its raw bytes. A run of raw bytes (escape 39) has a state of
// its own per locked table, so that runs of any length cost 3 a byte; runs
// above 255 bytes are cut into several escapes when the text is written.

namespace {

constexpr int kAucun = 4;  // no pending shift, in the packer's states
constexpr int kNbEtatNormal = 4 * 5 * 3;
constexpr int kNbEtat = kNbEtatNormal + 4;  // + one raw-run state per locked table
constexpr int kInfini = INT_MAX / 2;

constexpr int nEtat(int nVerrou, int nShift, int nPhase) { return (nVerrou * 5 + nShift) * 3 + nPhase; }
constexpr int nEtatSuite(int nVerrou) { return kNbEtatNormal + nVerrou; }
constexpr int nVerrouDe(int e) { return e >= kNbEtatNormal ? e - kNbEtatNormal : e / 15; }
constexpr int nShiftDe(int e) { return e >= kNbEtatNormal ? (e == nEtatSuite(3) ? kAucun : 3) : e / 3 % 5; }
constexpr int nPhaseDe(int e) { return e >= kNbEtatNormal ? 0 : e % 3; }
constexpr bool bEchappement(int nVerrou, int nShift) {
    return (nShift == 3 && nVerrou != 3) || (nShift == kAucun && nVerrou == 3);
}

// How a state was reached.
enum EPas : uint8_t {
    PAS_AUCUN,
    PAS_SYMBOLE,     // a shift or lock symbol, same position
    PAS_CARACTERE,   // a character symbol, one byte consumed
    PAS_OCTET,       // escape 38, one byte consumed
    PAS_DEBUT_SUITE, // escape 39 begins, same position
    PAS_SUITE,       // one more raw byte in the run
    PAS_FIN_SUITE,   // the run ends, same position
};

struct STPas {
    int8_t nEtatPrecedent = -1;
    uint8_t ePas = PAS_AUCUN;
    uint8_t nSymbole = 0;
};

// Writes symbols into groups and raw bytes after escapes.
class CEcrivain {
public:
    explicit CEcrivain(std::vector<uint8_t>& v) : m_v(v) {}
    void Symbole(int s) {
        m_anSymbole[m_nPhase++] = s;
        if (m_nPhase == 3) Groupe();
    }
    // An escape symbol ends its group.
    void Echappement(int s) {
        m_anSymbole[m_nPhase] = s;
        for (int k = m_nPhase + 1; k < 3; ++k) m_anSymbole[k] = 0;
        Groupe();
    }
    void Octet(uint8_t by) { m_v.push_back(by); }
    void Termine() {
        if (m_nPhase == 1) {
            m_v.push_back(static_cast<uint8_t>(m_anSymbole[0] + 1));
        } else if (m_nPhase == 2) {
            m_anSymbole[2] = 0;  // a last shift to table 0, which produces nothing
            Groupe();
        }
        m_nPhase = 0;
    }

private:
    void Groupe() {
        const int v = m_anSymbole[0] * 1600 + m_anSymbole[1] * 40 + m_anSymbole[2];
        m_v.push_back(static_cast<uint8_t>(v / kBase + 1));
        m_v.push_back(static_cast<uint8_t>(v % kBase + 1));
        m_nPhase = 0;
    }
    std::vector<uint8_t>& m_v;
    int m_anSymbole[3] = {};
    int m_nPhase = 0;
};

struct STOperation {
    EPas ePas;
    int nSymbole;
    int nPosition;  // input position of a consumed byte
};

// Texts are weighed in slices of this many bytes, each starting in the state
// the previous one ended in, which bounds the work memory.
constexpr int kTranche = 16384;

// Finds the cheapest way to write n bytes from state eDebut and hands it to
// the writer; returns the state it ends in. bFin: the text ends here, so the
// place in the last group counts.
int nCompresseTranche(const uint8_t* pby, int n, int eDebut, bool bFin, const int (*anValeur)[4],
                      CEcrivain& clEcrivain) {
    const size_t nLigne = kNbEtat;
    std::vector<int> vCout(static_cast<size_t>(n + 1) * nLigne, kInfini);
    std::vector<STPas> vPas(static_cast<size_t>(n + 1) * nLigne);
    auto Relache = [&](int nPos, int e, int nCout, int ePrec, EPas ePas, int nSymbole) {
        size_t k = static_cast<size_t>(nPos) * nLigne + static_cast<size_t>(e);
        if (nCout < vCout[k]) {
            vCout[k] = nCout;
            vPas[k] = STPas{static_cast<int8_t>(ePrec), static_cast<uint8_t>(ePas), static_cast<uint8_t>(nSymbole)};
        }
    };
    vCout[static_cast<size_t>(eDebut)] = 0;

    for (int i = 0; i <= n; ++i) {
        int* pCout = &vCout[static_cast<size_t>(i) * nLigne];
        // Moves that consume nothing, in one ordered pass: a run ends, then a
        // lock, then a shift, then a run begins. Other chains of symbols
        // (two locks, a shift then a lock...) reach no state more cheaply, or
        // only move the place in the group, which never pays: each symbol
        // spent costs what it saves on a later escape or at the end.
        for (int t = 0; t < 4; ++t) {
            const int e = nEtatSuite(t);
            if (pCout[e] < kInfini) Relache(i, nEtat(t, nShiftDe(e), 0), pCout[e], e, PAS_FIN_SUITE, 0);
        }
        for (int nSymbole : {4, 0}) {  // locks (4 + table), then shifts (table)
            for (int e = 0; e < kNbEtatNormal; ++e) {
                const int c = pCout[e];
                if (c >= kInfini) continue;
                const int nVerrou = nVerrouDe(e), nSuivante = (nPhaseDe(e) + 1) % 3;
                for (int t = 0; t < 4; ++t) {
                    const int eVers = nSymbole ? nEtat(t, kAucun, nSuivante) : nEtat(nVerrou, t, nSuivante);
                    Relache(i, eVers, c + 2, e, PAS_SYMBOLE, nSymbole + t);
                }
            }
        }
        for (int e = 0; e < kNbEtatNormal; ++e) {
            const int c = pCout[e];
            if (c < kInfini && bEchappement(nVerrouDe(e), nShiftDe(e)))
                Relache(i, nEtatSuite(nVerrouDe(e)), c + 2 * (3 - nPhaseDe(e)) + 3, e, PAS_DEBUT_SUITE,
                        kEchappementSuite);
        }
        if (i == n) break;
        // Moves that consume byte i.
        const uint8_t by = pby[i];
        for (int e = 0; e < kNbEtatNormal; ++e) {
            const int c = pCout[e];
            if (c >= kInfini) continue;
            const int nVerrou = nVerrouDe(e), nShift = nShiftDe(e), nPhase = nPhaseDe(e);
            const int v = anValeur[by][nShift == kAucun ? nVerrou : nShift];
            if (v >= 0) Relache(i + 1, nEtat(nVerrou, kAucun, (nPhase + 1) % 3), c + 2, e, PAS_CARACTERE, v);
            if (bEchappement(nVerrou, nShift))
                Relache(i + 1, nEtat(nVerrou, nShift, 0), c + 2 * (3 - nPhase) + 3, e, PAS_OCTET, kEchappementOctet);
        }
        for (int t = 0; t < 4; ++t) {
            const int e = nEtatSuite(t);
            if (pCout[e] < kInfini) Relache(i + 1, e, pCout[e] + 3, e, PAS_SUITE, 0);
        }
    }

    // Best end. At the end of the text a lone last symbol takes a whole byte
    // (one third more than its cost) and two take a whole group (two thirds
    // more).
    int nMeilleur = -1, nCoutMin = kInfini;
    const int* pFin = &vCout[static_cast<size_t>(n) * nLigne];
    for (int e = 0; e < kNbEtatNormal; ++e) {
        if (pFin[e] >= kInfini) continue;
        const int c = pFin[e] + (bFin ? nPhaseDe(e) : 0);
        if (c < nCoutMin) {
            nCoutMin = c;
            nMeilleur = e;
        }
    }

    // Walk back to the start, then write forward.
    std::vector<STOperation> vOp;
    for (int nPos = n, e = nMeilleur;;) {
        const STPas& p = vPas[static_cast<size_t>(nPos) * nLigne + static_cast<size_t>(e)];
        if (p.ePas == PAS_AUCUN) break;
        if (p.ePas == PAS_CARACTERE || p.ePas == PAS_OCTET || p.ePas == PAS_SUITE) --nPos;
        vOp.push_back(STOperation{static_cast<EPas>(p.ePas), p.nSymbole, nPos});
        e = p.nEtatPrecedent;
    }
    for (size_t k = vOp.size(); k-- > 0;) {
        const STOperation& op = vOp[k];
        switch (op.ePas) {
            case PAS_SYMBOLE:
            case PAS_CARACTERE:
                clEcrivain.Symbole(op.nSymbole);
                break;
            case PAS_OCTET:
                clEcrivain.Echappement(kEchappementOctet);
                clEcrivain.Octet(pby[op.nPosition]);
                break;
            case PAS_DEBUT_SUITE: {
                // The run's bytes are the PAS_SUITE steps that follow it
                // (lower in vOp); a run above 255 bytes takes several escapes,
                // each keeping the escape context.
                size_t j = k;
                while (j > 0 && vOp[j - 1].ePas == PAS_SUITE) --j;
                int nReste = static_cast<int>(k - j);
                int nPos = nReste > 0 ? vOp[k - 1].nPosition : 0;
                do {
                    const int nMorceau = nReste < 255 ? nReste : 255;
                    clEcrivain.Echappement(kEchappementSuite);
                    clEcrivain.Octet(static_cast<uint8_t>(nMorceau));
                    for (int m = 0; m < nMorceau; ++m) clEcrivain.Octet(pby[nPos + m]);
                    nPos += nMorceau;
                    nReste -= nMorceau;
                } while (nReste > 0);
                k = j;  // the loop goes on with the end of the run
                break;
            }
            default:
                break;
        }
    }
    return nMeilleur;
}

// Symbols of each byte in each table (-1: absent).
struct STValeurs {
    int an[256][4];
    STValeurs() {
        for (int c = 0; c < 256; ++c)
            for (int t = 0; t < 4; ++t) an[c][t] = CDataCompressor::_nGetValue(static_cast<uint8_t>(c), t);
    }
};

void Compresse(const uint8_t* pby, int n, std::vector<uint8_t>& vSortie) {
    static const STValeurs kstValeurs;
    const auto& anValeur = kstValeurs.an;

    vSortie.clear();
    vSortie.reserve(static_cast<size_t>(n) + 8);
    CEcrivain clEcrivain(vSortie);
    int e = nEtat(0, kAucun, 0);  // table 0 locked, no shift pending
    int nPos = 0;
    do {
        const int nTranche = n - nPos < kTranche ? n - nPos : kTranche;
        e = nCompresseTranche(pby + nPos, nTranche, e, nPos + nTranche == n, anValeur, clEcrivain);
        nPos += nTranche;
    } while (nPos < n);
    clEcrivain.Termine();
}

}  // namespace

int CDataCompressor::s_nCompress(const void* pEntree, int nEntree, uint8_t* pOut, int nCapacite) {
    if (nEntree < 0 || (!pEntree && nEntree > 0)) return -1;
    std::vector<uint8_t> v;
    Compresse(static_cast<const uint8_t*>(pEntree), nEntree, v);
    if (v.size() > static_cast<size_t>(INT_MAX)) return -1;
    const int nTaille = static_cast<int>(v.size());
    if (pOut && nTaille <= nCapacite && nTaille > 0) std::memcpy(pOut, v.data(), v.size());
    return nTaille;
}
