/*
 * Finds the memo forms of an SQL text, keeps their kind, name and position in a context, and lets
 * a caller replace them one by one in the text. KVMS_Scan drops the old results and runs
 * LookForKnownForms, which cuts the text into tokens and advances one counter per form.
 * FormTokenCallBack stores the strings as they match, and FormCallBack turns a finished form into
 * an entry of the context. KVMS_GetMemoInfo and KVMS_ReplaceMemo index those entries, so a scan
 * must come first, and a new scan makes earlier indexes stale.
 */
#include "sql/filter/KVMemoScan.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

constexpr int TAILLE_TAMPON = 256;
constexpr int TAILLE_MOT = 128;  // a word's first 127 characters and a zero
constexpr int NB_FORMES_MAX = 10;

struct STMemo {
    int32_t nType;
    int32_t nDebut;
    int32_t nLongueur;
    wchar_t* pszNom;
};

// Created by calloc and released by free, so its members must work zero-filled and without
// constructors. Entries from nNombre on have a null pszNom, which lets KVMS_Scan and KVMS_Free
// pass every slot to FreeOneMemo.
struct STContexteScan {
    int32_t nReserve;
    int32_t nNombre;
    STMemo tab[KVMS_NB_MAX];
    int32_t nIgnore;  // forms found beyond the last entry
};

// One scan's callback context.
struct STContexteRappel {
    STContexteScan* pclScan;
    // The two strings of the form being matched; they must survive from token to token until
    // FormCallBack uses them.
    wchar_t szNom[TAILLE_TAMPON];
    wchar_t szType[TAILLE_TAMPON];
};

// Only the space separates words without being a token itself. A character not listed here, such
// as _ or # but also a tab or a line break, belongs to the word it touches.
bool IsAlphaNum(wchar_t c) {
    if (c == 0 || c == L' ') return false;
    switch (c) {
        case 0x21: case 0x22: case 0x25: case 0x26: case 0x27: case 0x28: case 0x29: case 0x2A: case 0x2B:
        case 0x2C: case 0x2D: case 0x2E: case 0x2F: case 0x3A: case 0x3B: case 0x3D: case 0x3F: case 0x5B:
        case 0x5D: case 0x7B: case 0x7C: case 0x7D:
            return false;
        default:
            return true;
    }
}

// The word's first characters (at most TAILLE_MOT - 1) into szMot.
bool CopyToken(const wchar_t* pszTexte, int nDebut, int nFin, wchar_t (&szMot)[TAILLE_MOT]) {
    GetTokenText(pszTexte, nDebut, nFin, szMot, TAILLE_MOT - 1);
    return true;
}

bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
    // Both words must end together, so "Champ" does not match "ChampTexte".
    return *a == *b;
}

// The default word classifier. It leaves *pnType untouched for other words, so that
// LookForKnownForms can still test them for a number.
int OldGetTokenKeywordID(void*, const wchar_t* pszTexte, int nDebut, int nFin, int* pnType) {
    wchar_t szMot[TAILLE_MOT];
    if (!CopyToken(pszTexte, nDebut, nFin, szMot)) return 0;
    if (bEgalSansCasse(szMot, L"KVMemoBinaire")) *pnType = KVMS_TOKEN_MOTCLE;
    return 1;
}

void AnyTokenCallBack(void*, const wchar_t*, int, int, int, int) {}

// Copies at most nTaille - 1 characters and a zero; whether all fitted.
bool StrCpyChk(wchar_t* pszSortie, const wchar_t* pszEntree, int nTaille) {
    if (nTaille <= 0) return false;
    int i = 0;
    for (; pszEntree[i] && i < nTaille - 1; ++i) pszSortie[i] = pszEntree[i];
    pszSortie[i] = 0;
    return pszEntree[i] == 0;
}

// The null left behind makes a second call on the same entry harmless.
void FreeOneMemo(STMemo& st) {
    std::free(st.pszNom);
    st.pszNom = nullptr;
}

// Records a form; a context already full counts it apart.
void AddMemo(STContexteScan* pcl, int nType, int nDebut, int nFin, const wchar_t* pszNom) {
    if (pcl->nNombre >= KVMS_NB_MAX) {
        ++pcl->nIgnore;
        return;
    }
    const size_t n = std::wcslen(pszNom);
    auto* psz = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
    if (!psz) {
        // A form whose name cannot be allocated is counted as ignored too. Allocating before an
        // entry is taken means nNombre never covers an entry without its name.
        ++pcl->nIgnore;
        return;
    }
    std::wmemcpy(psz, pszNom, n + 1);
    STMemo& st = pcl->tab[pcl->nNombre++];
    st.nType = nType;
    st.nDebut = nDebut;
    st.nLongueur = nFin - nDebut;
    st.pszNom = psz;
}
void AddFileMemo(STContexteScan* pcl, int nType, int nDebut, int nFin, const wchar_t* pszNom) {
    AddMemo(pcl, nType, nDebut, nFin, pszNom);
}
void AddFieldMemo(STContexteScan* pcl, int nType, int nDebut, int nFin, const wchar_t* pszNom) {
    AddMemo(pcl, nType, nDebut, nFin, pszNom);
}

// Relies on forms 1 and 2 sharing their first four tokens. For ('a', 'Champ'), the first string
// matches both: form 1 puts a in szNom and form 2 puts it in szType. The second string matches
// form 2 alone and overwrites szType with Champ, while szNom keeps the name. It returns 1
// throughout, so it refuses no token.
int FormTokenCallBack(void* pCtx, const wchar_t* pszTexte, int, int nDebut, int nFin, int nType, int nForme, int) {
    auto* pcl = static_cast<STContexteRappel*>(pCtx);
    if (nType != KVMS_TOKEN_CHAINE) return 1;
    // The string's inside, without its quotes.
    wchar_t szInterieur[TAILLE_MOT];
    // Cuts the string to 127 characters, so neither destination buffer can fill up.
    GetTokenText(pszTexte, nDebut + 1, nFin - 1, szInterieur, TAILLE_MOT - 1);
    if (nForme == 1) PurgeDouble(pcl->szNom, szInterieur, TAILLE_TAMPON, pszTexte[nDebut]);
    else if (nForme == 2) StrCpyChk(pcl->szType, szInterieur, TAILLE_TAMPON);
    return 1;
}

int nTypeDepuisMot(const wchar_t* psz) {
    if (bEgalSansCasse(psz, L"Champ") || bEgalSansCasse(psz, L"Field")) return KVMS_CHAMP;
    if (bEgalSansCasse(psz, L"FichierTexte") || bEgalSansCasse(psz, L"TextFile")) return KVMS_FICHIER_TEXTE;
    if (bEgalSansCasse(psz, L"ChampTexte") || bEgalSansCasse(psz, L"TextField")) return KVMS_CHAMP_TEXTE;
    // An unknown or empty kind word ends here.
    return KVMS_FICHIER;
}

int FormCallBack(void* pCtx, const wchar_t*, int, int nDebut, int nFin, int nForme, int) {
    auto* pcl = static_cast<STContexteRappel*>(pCtx);
    if (nForme == 1) {
        AddFileMemo(pcl->pclScan, KVMS_FICHIER, nDebut, nFin, pcl->szNom);
    } else if (nForme == 2) {
        const int nType = nTypeDepuisMot(pcl->szType);
        if (nType == KVMS_CHAMP || nType == KVMS_CHAMP_TEXTE) AddFieldMemo(pcl->pclScan, nType, nDebut, nFin, pcl->szNom);
        else AddFileMemo(pcl->pclScan, nType, nDebut, nFin, pcl->szNom);
    }
    // The matcher also reports -1 for tokens that advance a form without finishing it, such as the
    // closing parenthesis. Clearing the strings then would lose the name before the closing brace
    // arrives.
    if (nForme != -1) {
        pcl->szNom[0] = 0;
        pcl->szType[0] = 0;
    }
    return 1;
}

// A form's index in s_apFormes is the nForme the callbacks test. Form 0, a number alone, records
// nothing; it only clears the stored strings.
int s_aForme0[] = {KVMS_TOKEN_NOMBRE, -1};
int s_aForme1[] = {KVMS_TOKEN_ACC_OUVRANTE, KVMS_TOKEN_MOTCLE, KVMS_TOKEN_PAR_OUVRANTE, KVMS_TOKEN_CHAINE,
                   KVMS_TOKEN_PAR_FERMANTE, KVMS_TOKEN_ACC_FERMANTE, -1};
int s_aForme2[] = {KVMS_TOKEN_ACC_OUVRANTE, KVMS_TOKEN_MOTCLE, KVMS_TOKEN_PAR_OUVRANTE, KVMS_TOKEN_CHAINE,
                   KVMS_TOKEN_VIRGULE, KVMS_TOKEN_CHAINE, KVMS_TOKEN_PAR_FERMANTE, KVMS_TOKEN_ACC_FERMANTE, -1};
int* s_apFormes[] = {s_aForme0, s_aForme1, s_aForme2};

}  // namespace

// nMax leaves out the final zero, so the output needs nMax + 1 characters. An empty or reversed
// range gives an empty string.
void GetTokenText(const wchar_t* pszTexte, int nDebut, int nFin, wchar_t* pszSortie, int nMax) {
    int n = 0;
    for (int i = nDebut; i < nFin && n < nMax; ++i) pszSortie[n++] = pszTexte[i];
    pszSortie[n] = 0;
}

void PurgeDouble(wchar_t* pszSortie, const wchar_t* pszEntree, int nTaille, wchar_t cQuote) {
    if (nTaille <= 0) return;
    int n = 0;
    bool bApresQuote = false;
    for (; *pszEntree && n < nTaille - 1; ++pszEntree) {
        // The flag drops after a skip, so quotes are reduced in pairs: two give one, four give
        // two.
        if (*pszEntree == cQuote && bApresQuote) {
            bApresQuote = false;
            continue;
        }
        bApresQuote = *pszEntree == cQuote;
        pszSortie[n++] = *pszEntree;
    }
    pszSortie[n] = 0;
}

int LookForKnownForms(void* pCtx, const wchar_t* pszTexte, int** ppForms, int nForms, PFNKVMS_MOTCLE pfnMotCle,
                      PFNKVMS_TOKEN pfnToken, PFNKVMS_TOKENFORME pfnTokenForme, PFNKVMS_FORME pfnForme) {
    if (!pszTexte) return 1;
    if (!pfnMotCle) pfnMotCle = OldGetTokenKeywordID;
    if (nForms > NB_FORMES_MAX) nForms = NB_FORMES_MAX;
    if (nForms < 0) nForms = 0;
    const int nLongueur = static_cast<int>(std::wcslen(pszTexte));
    int anCompteur[NB_FORMES_MAX] = {};
    int anDebut[NB_FORMES_MAX] = {};
    int anFin[NB_FORMES_MAX] = {};
    int nPos = 0;
    int nPlusLoin = 0;
    for (;;) {
        while (nPos < nLongueur && pszTexte[nPos] == L' ') ++nPos;
        if (nPos >= nLongueur) return 1;
        const int nDebut = nPos;
        int nFin;
        int nType = KVMS_TOKEN_AUTRE;
        const wchar_t c = pszTexte[nPos];
        if (IsAlphaNum(c)) {
            nFin = nPos;
            while (nFin < nLongueur && IsAlphaNum(pszTexte[nFin])) ++nFin;
            if (!pfnMotCle(pCtx, pszTexte, nDebut, nFin, &nType)) return 1;
            // Only a word made wholly of digits is a number: 12a stays an ordinary word, and 3.14
            // gives three tokens because the point is not a word character.
            if (nType == KVMS_TOKEN_AUTRE) {
                wchar_t szMot[TAILLE_MOT];
                CopyToken(pszTexte, nDebut, nFin, szMot);
                bool bChiffres = szMot[0] != 0;
                for (const wchar_t* p = szMot; *p; ++p)
                    if (*p < L'0' || *p > L'9') bChiffres = false;
                if (bChiffres) nType = KVMS_TOKEN_NOMBRE;
            }
        } else if (c == L'"' || c == L'\'') {
            nFin = nPos + 1;
            for (;;) {
                // An unclosed string ends the scan normally; forms already reported stay valid.
                if (nFin >= nLongueur) return 1;  // not closed
                if (pszTexte[nFin] == c) {
                    // A doubled quote belongs to the string, so 'it''s' is one token.
                    if (nFin + 1 < nLongueur && pszTexte[nFin + 1] == c) {
                        nFin += 2;
                        continue;
                    }
                    ++nFin;
                    break;
                }
                ++nFin;
            }
            nType = KVMS_TOKEN_CHAINE;
        } else {
            nFin = nPos + 1;
            switch (c) {
                case L'(': nType = KVMS_TOKEN_PAR_OUVRANTE; break;
                case L')': nType = KVMS_TOKEN_PAR_FERMANTE; break;
                case L'{': nType = KVMS_TOKEN_ACC_OUVRANTE; break;
                case L'}': nType = KVMS_TOKEN_ACC_FERMANTE; break;
                case L',': nType = KVMS_TOKEN_VIRGULE; break;
                default: break;
            }
        }
        if (pfnToken) pfnToken(pCtx, pszTexte, nLongueur, nDebut, nFin, nType);

        int nCandidat = -1;
        int bVerdict = 0;
        const auto Candidat = [&](int f) {
            // Keeps the complete form with the most tokens; on a tie the lower index wins.
            if (nCandidat < 0 || anCompteur[f] > anCompteur[nCandidat]) nCandidat = f;
        };
        for (int f = 0; f < nForms; ++f) {
            const int* pForme = ppForms[f];
            // This form was completed by an earlier token and is held back while a longer match is
            // in progress.
            if (pForme[anCompteur[f]] == -1) {
                Candidat(f);
                continue;
            }
            if (pForme[anCompteur[f]] == nType) {
                bVerdict = pfnTokenForme ? pfnTokenForme(pCtx, pszTexte, nLongueur, nDebut, nFin, nType, f,
                                                         anCompteur[f])
                                         : 1;
                if (bVerdict) {
                    if (++anCompteur[f] == 1) anDebut[f] = nDebut;
                    if (pForme[anCompteur[f]] == -1) {
                        anFin[f] = nFin;
                        Candidat(f);
                    }
                    continue;
                }
            }
            // A mismatch or a refusal restarts the form. In {KVMemoBinaire('a')} both counters
            // reach 4 at the string; the parenthesis takes form 1 to 5 and form 2, which expects a
            // comma, back to 0.
            anCompteur[f] = 0;
        }
        bool bPlusGrand = false;
        // A complete form waits only while another has matched strictly more tokens.
        if (nCandidat >= 0)
            for (int f = 0; f < nForms; ++f)
                if (f != nCandidat && anCompteur[f] > anCompteur[nCandidat]) bPlusGrand = true;
        int nReprise;
        int bContinue;
        if (nCandidat >= 0 && !bPlusGrand) {
            bContinue = pfnForme ? pfnForme(pCtx, pszTexte, nLongueur, anDebut[nCandidat], anFin[nCandidat],
                                            nCandidat, bVerdict)
                                 : 1;
            nReprise = anFin[nCandidat];
            for (int f = 0; f < nForms; ++f) anCompteur[f] = 0;
        } else {
            bContinue = pfnForme ? pfnForme(pCtx, pszTexte, nLongueur, nDebut, nFin, -1, bVerdict) : 1;
            nReprise = nFin;
        }
        if (!bContinue) return 1;
        // Each step must pass the farthest point reached, otherwise the scan stops with 0. The
        // callback has already received the form by then.
        if (nReprise <= nPlusLoin && nPlusLoin > 0) return 0;
        nPlusLoin = nReprise;
        nPos = nReprise;
    }
}

void* KVMS_Alloc() { return std::calloc(1, sizeof(STContexteScan)); }

void KVMS_Free(void* pCtx) {
    if (!pCtx) return;
    auto* pcl = static_cast<STContexteScan*>(pCtx);
    for (STMemo& st : pcl->tab) FreeOneMemo(st);
    std::free(pcl);
}

int KVMS_Scan(void* pCtx, const wchar_t* pszTexte) {
    if (!pCtx) return 0;
    auto* pcl = static_cast<STContexteScan*>(pCtx);
    for (STMemo& st : pcl->tab) FreeOneMemo(st);
    STContexteRappel stRappel{};
    stRappel.pclScan = pcl;
    pcl->nNombre = 0;
    pcl->nReserve = 0;
    pcl->nIgnore = 0;
    // The result is not needed: wherever the scan stops, the entries recorded so far count. A null
    // text leaves the context empty.
    LookForKnownForms(&stRappel, pszTexte, s_apFormes, 3, nullptr, AnyTokenCallBack, FormTokenCallBack, FormCallBack);
    return pcl->nNombre;
}

int KVMS_nGetNbIgnore(void* pCtx) { return pCtx ? static_cast<STContexteScan*>(pCtx)->nIgnore : 0; }

int KVMS_GetMemoInfo(void* pCtx, int i, wchar_t* pszNom, int nTailleNom, int* pnType, int* pnDebut, int* pnLongueur) {
    if (!pCtx) return 0;
    auto* pcl = static_cast<STContexteScan*>(pCtx);
    if (i < 0 || i >= pcl->nNombre) return 0;
    const STMemo& st = pcl->tab[i];
    if (pnType) *pnType = st.nType;
    // A longer name is cut without notice. Since a recorded name has at most 127 characters, a
    // buffer of 128 holds any of them.
    if (st.nType >= KVMS_FICHIER && st.nType <= KVMS_CHAMP_TEXTE && pszNom && nTailleNom > 0)
        StrCpyChk(pszNom, st.pszNom ? st.pszNom : L"", nTailleNom);
    if (pnDebut) *pnDebut = st.nDebut;
    if (pnLongueur) *pnLongueur = st.nLongueur;
    return 1;
}

// The text must be the one scanned, with any earlier replacements made through this function: the
// stored position is checked against the text's length, not its content.
int KVMS_ReplaceMemo(void* pCtx, wchar_t* pszTexte, int i, const wchar_t* pszRemplacement, int nCapacite) {
    if (!pCtx || !pszTexte || !pszRemplacement) return 0;
    auto* pcl = static_cast<STContexteScan*>(pCtx);
    if (i < 0 || i >= pcl->nNombre) return 0;
    STMemo& st = pcl->tab[i];
    const int L = static_cast<int>(std::wcslen(pszTexte));
    const int R = static_cast<int>(std::wcslen(pszRemplacement));
    const int M = st.nLongueur;
    // A form that no longer lies inside the text cannot be replaced.
    if (st.nDebut < 0 || M < 0 || st.nDebut + M > L) return 0;
    // Computed in 64 bits so that the sum cannot overflow. With L = 25, M = 20 and R = 1 the
    // result has 6 characters and needs a capacity of 7.
    if (static_cast<long long>(L) + R - M > static_cast<long long>(nCapacite) - 1) return 0;
    // The tail, with its zero, moves first, since a longer replacement would overwrite it. The two
    // ranges may overlap, hence wmemmove.
    std::wmemmove(pszTexte + st.nDebut + R, pszTexte + st.nDebut + M, static_cast<size_t>(L - st.nDebut - M + 1));
    std::wmemcpy(pszTexte + st.nDebut, pszRemplacement, static_cast<size_t>(R));
    st.nLongueur = R;
    // Entries are in text order, so only later ones shift: replacing 20 characters by 1 moves a
    // start of 30 to 11. Forms can thus be replaced in any order.
    for (int j = i + 1; j < pcl->nNombre; ++j) pcl->tab[j].nDebut += R - M;
    return 1;
}
