/*
 * Encodes a value as Code 128 symbols, names the patterns of a picture being read and formats the
 * readable text of EAN-128. Patterns, names and the loaded character set share one index, the
 * symbol's value, so a name found in one set can be appended by number. The chain is built by
 * looking ahead to choose sets, or from control words in the value. Both ways carry the current
 * set along and finish with the check symbol, then STOP, unless the control is disabled. The
 * EAN-128 text comes from a separate parse of the same elements.
 */
#include "barcodes/lineaire/CodeTypeCode128.h"

#include <climits>
#include <cstdio>
#include <cwchar>

#include "barcodes/lineaire/detail/SymboleTexte.h"

namespace {

// The Code 128 patterns of the values 0 to 106, in value order: six
// elements in 11 modules (bar first), the stop seven elements in 13.
const wchar_t* const gstMotifsCode128[107] = {
    L"nnbnnbbnnbb", L"nnbbnnbnnbb", L"nnbbnnbbnnb", L"nbbnbbnnbbb", L"nbbnbbbnnbb", L"nbbbnbbnnbb",
    L"nbbnnbbnbbb", L"nbbnnbbbnbb", L"nbbbnnbbnbb", L"nnbbnbbnbbb", L"nnbbnbbbnbb", L"nnbbbnbbnbb",
    L"nbnnbbnnnbb", L"nbbnnbnnnbb", L"nbbnnbbnnnb", L"nbnnnbbnnbb", L"nbbnnnbnnbb", L"nbbnnnbbnnb",
    L"nnbbnnnbbnb", L"nnbbnbnnnbb", L"nnbbnbbnnnb", L"nnbnnnbbnbb", L"nnbbnnnbnbb", L"nnnbnnbnnnb",
    L"nnnbnbbnnbb", L"nnnbbnbnnbb", L"nnnbbnbbnnb", L"nnnbnnbbnbb", L"nnnbbnnbnbb", L"nnnbbnnbbnb",
    L"nnbnnbnnbbb", L"nnbnnbbbnnb", L"nnbbbnnbnnb", L"nbnbbbnnbbb", L"nbbbnbnnbbb", L"nbbbnbbbnnb",
    L"nbnnbbbnbbb", L"nbbbnnbnbbb", L"nbbbnnbbbnb", L"nnbnbbbnbbb", L"nnbbbnbnbbb", L"nnbbbnbbbnb",
    L"nbnnbnnnbbb", L"nbnnbbbnnnb", L"nbbbnnbnnnb", L"nbnnnbnnbbb", L"nbnnnbbbnnb", L"nbbbnnnbnnb",
    L"nnnbnnnbnnb", L"nnbnbbbnnnb", L"nnbbbnbnnnb", L"nnbnnnbnbbb", L"nnbnnnbbbnb", L"nnbnnnbnnnb",
    L"nnnbnbnnbbb", L"nnnbnbbbnnb", L"nnnbbbnbnnb", L"nnnbnnbnbbb", L"nnnbnnbbbnb", L"nnnbbbnnbnb",
    L"nnnbnnnnbnb", L"nnbbnbbbbnb", L"nnnnbbbnbnb", L"nbnbbnnbbbb", L"nbnbbbbnnbb", L"nbbnbnnbbbb",
    L"nbbnbbbbnnb", L"nbbbbnbnnbb", L"nbbbbnbbnnb", L"nbnnbbnbbbb", L"nbnnbbbbnbb", L"nbbnnbnbbbb",
    L"nbbnnbbbbnb", L"nbbbbnnbnbb", L"nbbbbnnbbnb", L"nnbbbbnbbnb", L"nnbbnbnbbbb", L"nnnnbnnnbnb",
    L"nnbbbbnbnbb", L"nbbbnnnnbnb", L"nbnbbnnnnbb", L"nbbnbnnnnbb", L"nbbnbbnnnnb", L"nbnnnnbbnbb",
    L"nbbnnnnbnbb", L"nbbnnnnbbnb", L"nnnnbnbbnbb", L"nnnnbbnbnbb", L"nnnnbbnbbnb", L"nnbnnbnnnnb",
    L"nnbnnnnbnnb", L"nnnnbnnbnnb", L"nbnbnnnnbbb", L"nbnbbbnnnnb", L"nbbbnbnnnnb", L"nbnnnnbnbbb",
    L"nbnnnnbbbnb", L"nnnnbnbnbbb", L"nnnnbnbbbnb", L"nbnnnbnnnnb", L"nbnnnnbnnnb", L"nnnbnbnnnnb",
    L"nnnnbnbnnnb", L"nnbnbbbbnbb", L"nnbnbbnbbbb", L"nnbnbbnnnbb", L"nnbbbnnnbnbnn",
};

// The three columns of names: set A (the character set's own names), set B
// and set C.
struct STNomsCode128 {
    // Indexed by value, set column and position; three places hold two digits and their
    // terminator.
    wchar_t aszCaract[107][3][3];
    const wchar_t* apszNom[107][3];
    // The rows given to the character set, which carry the set A names; sets B and C are resolved
    // through s_pszNom.
    _gstSYMBOLE astTable[107];
};

// Names of the values 96 to 99, which sets A and B share.
const wchar_t* const gapszControle[] = {L"FNC3", L"FNC2", L"SHIFT", L"CODE C"};

const STNomsCode128& s_stNoms() {
    static const STNomsCode128 st = [] {
        STNomsCode128 s{};
        for (int v = 0; v < 107; ++v) {
            for (int j = 0; j < 3; ++j) s.aszCaract[v][j][0] = s.aszCaract[v][j][1] = s.aszCaract[v][j][2] = 0;
            // Set A.
            if (v < 64) s.aszCaract[v][0][0] = static_cast<wchar_t>(32 + v);
            else if (v >= 65 && v <= 95) s.aszCaract[v][0][0] = static_cast<wchar_t>(v - 64);
            // Set B.
            if (v < 96) s.aszCaract[v][1][0] = static_cast<wchar_t>(32 + v);
            // Set C.
            if (v < 100) {
                // Both digits are kept, so value 7 is named 07 and matches a pair taken from the
                // text.
                s.aszCaract[v][2][0] = static_cast<wchar_t>(L'0' + v / 10);
                s.aszCaract[v][2][1] = static_cast<wchar_t>(L'0' + v % 10);
            }
            for (int j = 0; j < 3; ++j) s.apszNom[v][j] = s.aszCaract[v][j];
        }
        // Character zero cannot be its own name in a zero-terminated text, so it goes by NUL, as
        // _pszNomElement also calls it.
        s.apszNom[64][0] = L"NUL";
        for (int v = 96; v <= 99; ++v) s.apszNom[v][0] = s.apszNom[v][1] = gapszControle[v - 96];
        // One value can mean different things in different sets: 100 switches to B from A or C,
        // but is FNC4 within B.
        s.apszNom[100][0] = L"CODE B", s.apszNom[100][1] = L"FNC4", s.apszNom[100][2] = L"CODE B";
        s.apszNom[101][0] = L"FNC4", s.apszNom[101][1] = L"CODE A", s.apszNom[101][2] = L"CODE A";
        const wchar_t* const apszFin[] = {L"FNC1", L"START A", L"START B", L"START C", L"STOP"};
        for (int v = 102; v <= 106; ++v) s.apszNom[v][0] = s.apszNom[v][1] = s.apszNom[v][2] = apszFin[v - 102];
        // Row order is value order, which lets the encoders pass a value straight to
        // _nAddSymboleFromIndice.
        for (int v = 0; v < 107; ++v) s.astTable[v] = {s.apszNom[v][0], gstMotifsCode128[v]};
        return s;
    }();
    return st;
}

bool s_bCtrlEst(const CCodeBarreBase::stCARACT& st, CCodeBarreBase::eCTRLCARACT e) {
    return CCodeBarreBase::_bIsCtrlWord(st, e);
}

}  // namespace

const wchar_t* CCodeTypeCode128::s_pszNom(int v, _eCODE128_ABC eJeu) {
    // JEU_A is column 0 of the names; a set outside A to C or a value outside 0 to 106 gives null.
    if (v < 0 || v > 106 || eJeu < JEU_A || eJeu > JEU_C) return nullptr;
    return s_stNoms().apszNom[v][eJeu - 1];
}

int CCodeTypeCode128::_nLoadJeuDeCaractere() { return _nLoadJeuDeCaractere(s_stNoms().astTable, 107); }

int CCodeTypeCode128::_nLongueurMotif(const wchar_t* pszNom) {
    // Reading can come before any generation, so the character set may still be empty here.
    if (m_clJeuDeCaractere.nGetNbSymbole() == 0) _nLoadJeuDeCaractere();
    const CSymbole* p = m_clJeuDeCaractere.pclGetSymbole(pszNom);
    return p ? p->clGetBarreSequence().nGetTotalBarreLongueur() : 0;
}

int CCodeTypeCode128::_vnGetStartLen() { return _nLongueurMotif(L"START A"); }
int CCodeTypeCode128::_vnGetStopLen() { return _nLongueurMotif(L"STOP"); }
// Value 0 serves for all data symbols, since the patterns below 106 are 11 modules wide and only
// the stop has 13.
int CCodeTypeCode128::_vnGetCaractLen() { return _nLongueurMotif(s_pszNom(0, JEU_A)); }

// Set A is searched in the character set, which must therefore be loaded, while B and C scan their
// column of names. nValeur is -1 whenever the result is false.
bool CCodeTypeCode128::_bGetIndiceCaractere(const wchar_t* pszNom, _eCODE128_ABC eJeu, int& nValeur) const {
    nValeur = -1;
    if (!pszNom) return false;
    if (eJeu == JEU_A) {
        nValeur = m_clJeuDeCaractere.nGetIndiceSymbole(pszNom);
        return nValeur >= 0;
    }
    if (eJeu != JEU_B && eJeu != JEU_C) return false;
    for (int v = 0; v < 107; ++v) {
        if (std::wcscmp(s_pszNom(v, eJeu), pszNom) == 0) {
            nValeur = v;
            return true;
        }
    }
    return false;
}

// A raw value has no name and gives null, so callers have to handle that type before relying on a
// lookup.
const wchar_t* CCodeTypeCode128::_pszNomElement(int i) {
    const stCARACT& st = m_tabCaract[i];
    if (st.eType == CARACT_CARACTERE && st.nValeur == 0) return L"NUL";
    if (st.eType == CARACT_VALEUR) return nullptr;
    return _pszGetCaract(&st, nullptr);
}

bool CCodeTypeCode128::_bGetIndiceCaractere(stCARACT st, _eCODE128_ABC eJeu, int& nValeur) {
    nValeur = -1;
    // With control words enabled, a raw value is its own index and is accepted in whichever set is
    // current, provided it lies within 0 to 106.
    if (m_bMotsDeControle && st.eType == CARACT_VALEUR) {
        nValeur = st.nValeur;
        return st.nValeur >= 0 && st.nValeur <= 106;
    }
    if (st.eType == CARACT_CARACTERE && st.nValeur == 0) return _bGetIndiceCaractere(L"NUL", eJeu, nValeur);
    if (st.eType == CARACT_MOT_CONTROLE && !m_bMotsDeControle) return false;
    return _bGetIndiceCaractere(_pszGetCaract(&st, nullptr), eJeu, nValeur);
}

int CCodeTypeCode128::_nAddSymboleFromCaractere(_eCODE128_ABC eJeu, const wchar_t* pszNom) {
    if (eJeu != JEU_A && eJeu != JEU_B && eJeu != JEU_C) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_NON_GENERE, pszNom ? pszNom : L"");
        return CB_ERR_NON_GENERE;
    }
    int v = -1;
    if (!_bGetIndiceCaractere(pszNom, eJeu, v)) return m_pclCodeBarre->nInvalidCaract(pszNom ? pszNom : L"");
    return _nAddSymboleFromIndice(v, TEXTE);
}

// The switch is looked up in the set being left, because its value can depend on it. A set has no
// name for a switch to itself, so asking for the current set ends in the change error.
int CCodeTypeCode128::_nAddSymboleFromCaractere(_eCODE128_ABC eDe, _eCODE128_ABC eVers) {
    const wchar_t* pszSwitch = eVers == JEU_A ? L"CODE A" : eVers == JEU_B ? L"CODE B" : L"CODE C";
    int v = -1;
    if (!_bGetIndiceCaractere(pszSwitch, eDe, v)) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_CHANGEMENT_JEU);
        return CB_ERR_CHANGEMENT_JEU;
    }
    return _nAddSymboleFromIndice(v, TEXTE);
}

int CCodeTypeCode128::_vnAddStartCodeSymbole(_eCODE128_ABC eJeu) {
    switch (eJeu) {
        case JEU_A: return _nAddSymboleFromIndice(103, TEXTE);
        case JEU_B: return _nAddSymboleFromIndice(104, TEXTE);
        case JEU_C: return _nAddSymboleFromIndice(105, TEXTE);
        default: return -1;
    }
}

// The FNC1 right after the start marks the symbol as EAN-128. It is in the chain before the data,
// so it enters the check sum with weight 1 and pushes the first data symbol to weight 2.
int CCodeTypeEAN128::_vnAddStartCodeSymbole(_eCODE128_ABC eJeu) {
    if (const int n = CCodeTypeCode128::_vnAddStartCodeSymbole(eJeu)) return n;
    return _nAddSymboleFromIndice(102, TEXTE);
}

// Weighs the start symbol by 1 and the others by their position, so the start and its follower
// both count once. START B and value 33 give 104 + 33 = 137, and 137 modulo 103 is 34. All the
// data must be in the chain and STOP not yet, as everything present is summed.
int CCodeTypeCode128::_nAddCheckDigitSymbol() {
    long long s = 0;
    for (int i = 0; i < m_clChaine.nGetNbSymbole(); ++i) {
        // Symbols carry their set A names whichever set they were chosen in, so searching by name
        // gives the value back.
        const int v = m_clJeuDeCaractere.nGetIndiceSymbole(m_clChaine.pclGetSymboleByIndice(i)->pszGetChaineLettre());
        s += static_cast<long long>(i == 0 ? 1 : i) * v;
    }
    const int c = static_cast<int>(s % 103);
    m_pclCodeBarre->SetCheckDigit(c);
    m_pclCodeBarre->AddCheckDigits(s_pszNom(c, JEU_A));
    return _nAddSymboleFromIndice(c, TEXTE);
}

// Gives 0 on an element that is not a digit, and also when i equals the number of elements.
int CCodeTypeCode128::_nLongueurChiffres(int i) const {
    int k = 0;
    while (i + k < m_tabCaract.nGetNbElement() && _bEstUnChiffre(m_tabCaract[i + k])) ++k;
    return k;
}

// Looks ahead from nIndice, noting which sets have had every element so far, and answers as soon
// as one element separates them. Starting afresh, Ab gives B because of the b, while A followed by
// character 1 gives A. When nothing separates them the current set wins, then A, then B. JEU_AUCUN
// means that no set can take the elements met.
CCodeTypeCode128::_eCODE128_ABC CCodeTypeCode128::_eGetBestCode(int nIndice, _eCODE128_ABC eCourant) {
    const int n = m_tabCaract.nGetNbElement();
    // An empty value is still encoded, starting in set A.
    if (n == 0) return JEU_A;
    // A raw value does not depend on the set, so it gives no reason to switch.
    if (nIndice < n && m_tabCaract[nIndice].eType == CARACT_VALEUR) return eCourant == JEU_AUCUN ? JEU_A : eCourant;
    bool bA = true, bB = true, bC = true;
    int v = 0;
    for (int i = nIndice; i < n; ++i) {
        const stCARACT st = m_tabCaract[i];
        if (st.eType == CARACT_VALEUR) continue;
        const int k = _nLongueurChiffres(i);
        // Two digits are enough for set C when starting or already in it. From A or B the switch
        // itself takes a symbol, so an even run of at least four is needed.
        if ((k >= 2 && (eCourant == JEU_AUCUN || eCourant == JEU_C)) || (k >= 4 && k % 2 == 0 && eCourant != JEU_C)) {
            // Set C is chosen if nothing before the digits ruled it out. Otherwise the look-ahead
            // ends here: B is returned if it is current and still possible, or if A is ruled out,
            // and A in the other cases.
            if (bC) return JEU_C;
            if (bA && eCourant == JEU_A) return JEU_A;
            if (bA && !(eCourant == JEU_B && bB)) return JEU_A;
            return JEU_B;
        }
        const bool bCAvant = bC;
        const wchar_t* pszNom = _pszNomElement(i);
        if (bA) bA = _bGetIndiceCaractere(pszNom, JEU_A, v);
        if (bB) bB = _bGetIndiceCaractere(pszNom, JEU_B, v);
        if (bC) {
            // Set C names pairs of digits: the element with its follower.
            const wchar_t* pszPaire =
                st.eType == CARACT_CARACTERE ? _pszGetCaract(&st, i + 1 < n ? &m_tabCaract[i + 1] : nullptr) : pszNom;
            bC = _bGetIndiceCaractere(pszPaire, JEU_C, v);
        }
        if (bCAvant) {
            if (!bC && bA && !bB) return JEU_A;
            if (!bC && bB && !bA) return JEU_B;
            if (bC && !bA && !bB) return JEU_C;
        } else {
            if (bA && !bB) return JEU_A;
            if (bB && !bA) return JEU_B;
        }
        if (!bA && !bB && !bC) return JEU_AUCUN;
        // A switch word settles the set of what follows it, so later elements must not weigh on
        // this choice.
        if (s_bCtrlEst(st, CTRL_CODE_A) || s_bCtrlEst(st, CTRL_CODE_B) || s_bCtrlEst(st, CTRL_CODE_C)) break;
    }
    if (bA && eCourant == JEU_A) return JEU_A;
    if (bB && eCourant == JEU_B) return JEU_B;
    if (bC && eCourant == JEU_C) return JEU_C;
    if (bA) return JEU_A;
    if (bB) return JEU_B;
    return JEU_AUCUN;
}

namespace {
CCodeTypeCode128::_eCODE128_ABC s_eJeuSuivant(const CCodeBarreBase::stCARACT& st, CCodeTypeCode128::_eCODE128_ABC e) {
    using C = CCodeBarreBase;
    if (C::_bIsCtrlWord(st, C::CTRL_CODE_A) || C::_bIsCtrlWord(st, C::CTRL_START_A)) return CCodeTypeCode128::JEU_A;
    if (C::_bIsCtrlWord(st, C::CTRL_CODE_B) || C::_bIsCtrlWord(st, C::CTRL_START_B)) return CCodeTypeCode128::JEU_B;
    if (C::_bIsCtrlWord(st, C::CTRL_CODE_C) || C::_bIsCtrlWord(st, C::CTRL_START_C)) return CCodeTypeCode128::JEU_C;
    return e;
}
}  // namespace

// Appends one element, preceded by a switch when the current set lacks it, and leaves in eCourant
// the set for the next one. In 12345, set C takes 12 and 34 but has no name for the lone 5, so
// CODE A (101) is added and then value 21, the 5 of set A.
int CCodeTypeCode128::_nAddCaractere(int nIndice, _eCODE128_ABC& eCourant) {
    const stCARACT st = m_tabCaract[nIndice];
    if (st.eType == CARACT_VALEUR) return _nAddSymboleFromIndice(st.nValeur, TEXTE);
    const wchar_t* pszNom = _pszNomElement(nIndice);
    int v = -1;
    if (!_bGetIndiceCaractere(pszNom, eCourant, v)) {
        const _eCODE128_ABC eNouveau = _eGetBestCode(nIndice, eCourant);
        if (eNouveau == JEU_AUCUN) return _nInvalidCaract(st);
        const int n = _nAddSymboleFromCaractere(eCourant, eNouveau);
        eCourant = eNouveau;
        if (n) return n;
        pszNom = _pszNomElement(nIndice);
        // The element is looked up again because its value belongs to the new set, and the
        // look-ahead may have chosen that set for a pair rather than for this element alone.
        if (!_bGetIndiceCaractere(pszNom, eCourant, v)) return _nInvalidCaract(st);
    }
    if (const int n = _nAddSymboleFromIndice(v, TEXTE)) return n;
    // A CODE word is encoded in the set being left and takes effect from the next element.
    eCourant = s_eJeuSuivant(st, eCourant);
    return 0;
}

// Looks the word up in the set in force before it, so a CODE B that follows START B is refused:
// set B has no such name.
int CCodeTypeCode128::_nProcessControlCaract(int nIndice, _eCODE128_ABC& eCourant) {
    const stCARACT st = m_tabCaract[nIndice];
    const wchar_t* pszNom = _pszGetCtrlWordName(st.nValeur);
    int v = -1;
    if (!_bGetIndiceCaractere(pszNom, eCourant, v)) return _nInvalidCaract(st);
    if (const int n = _nAddSymboleFromIndice(v, TEXTE)) return n;
    eCourant = s_eJeuSuivant(st, eCourant);
    return 0;
}

int CCodeTypeCode128::_vnCreateChaineSymbole() {
    m_clChaine.nReset();
    return m_bJeuManuel ? _nCreateUserDefinedCharSetChaineSymbole() : _nCreateAutomaticChaineSymbole();
}

int CCodeTypeCode128::_nCreateAutomaticChaineSymbole() {
    const int n = m_tabCaract.nGetNbElement();
    int i = 0;
    _eCODE128_ABC eCourant = JEU_AUCUN;
    // A leading START word fixes the first set and is consumed here, because
    // _vnAddStartCodeSymbole appends the start symbol itself.
    if (n > 0 && (s_bCtrlEst(m_tabCaract[0], CTRL_START_A) || s_bCtrlEst(m_tabCaract[0], CTRL_START_B) ||
                  s_bCtrlEst(m_tabCaract[0], CTRL_START_C))) {
        eCourant = s_eJeuSuivant(m_tabCaract[0], JEU_AUCUN);
        i = 1;
    } else {
        eCourant = _eGetBestCode(0, JEU_AUCUN);
        if (eCourant == JEU_AUCUN) {
            // No set starts the value: report the first element that no set has.
            for (int j = 0; j < n; ++j) {
                int v = -1;
                const wchar_t* pszNom = _pszNomElement(j);
                if (m_tabCaract[j].eType != CARACT_VALEUR && !_bGetIndiceCaractere(pszNom, JEU_A, v) &&
                    !_bGetIndiceCaractere(pszNom, JEU_B, v))
                    return _nInvalidCaract(m_tabCaract[j]);
            }
            return n > 0 ? _nInvalidCaract(m_tabCaract[0]) : CB_ERR_CARACTERE;
        }
    }
    if (const int e = _vnAddStartCodeSymbole(eCourant)) return e;
    while (i < n) {
        int k = _nLongueurChiffres(i);
        // The even run matters outside set C. In AB12345, started in A, the five digits do not
        // qualify, so the 1 goes alone; the four left then do, and CODE C, 23 and 45 follow.
        const bool bPaires = k > 0 && (eCourant == JEU_C ? k >= 2 : (k >= 4 && k % 2 == 0));
        if (!bPaires) {
            if (const int e = _nAddCaractere(i, eCourant)) return e;
            ++i;
            continue;
        }
        if (eCourant != JEU_C) {
            if (const int e = _nAddSymboleFromCaractere(eCourant, JEU_C)) return e;
            eCourant = JEU_C;
        }
        // An odd last digit is left for the next turn of the outer loop, which takes it as a
        // single element.
        k -= k % 2;
        for (int j = 0; j < k; j += 2, i += 2) {
            // The characters 4 and 2 give 42, which is the symbol's value in set C.
            const int v = (m_tabCaract[i].nValeur - L'0') * 10 + (m_tabCaract[i + 1].nValeur - L'0');
            if (const int e = _nAddSymboleFromIndice(v, TEXTE)) return e;
        }
    }
    // This leaves out STOP as well as the check symbol.
    if (m_bSansControle) return 0;
    // The check symbol has to come first, since its sum takes in whatever is already in the chain.
    if (const int e = _nAddCheckDigitSymbol()) return e;
    return _nAddSymboleFromCaractere(eCourant, L"STOP");
}

// Follows the sets the value dictates and never picks one, so an element missing from the current
// set is an error rather than a cause to switch. No start symbol is added here: it has to come
// from the value, and set A is assumed until a control word changes it.
int CCodeTypeCode128::_nCreateUserDefinedCharSetChaineSymbole() {
    const int n = m_tabCaract.nGetNbElement();
    if (n == 0) return 6;
    _eCODE128_ABC eCourant = JEU_A;
    for (int i = 0; i < n; ++i) {
        const stCARACT st = m_tabCaract[i];
        if (st.eType == CARACT_MOT_CONTROLE) {
            if (const int e = _nProcessControlCaract(i, eCourant)) return e;
        } else if (st.eType == CARACT_VALEUR) {
            if (const int e = _nAddSymboleFromIndice(st.nValeur, TEXTE)) return e;
        } else if (eCourant == JEU_C) {
            // Set C takes digits two at a time, so one left alone cannot be encoded: after CODE C,
            // 123 fails at the 3.
            if (i + 1 >= n) return m_pclCodeBarre->nInvalidCaract(_pszNomElement(i), L"CODE C");
            const stCARACT stSuivant = m_tabCaract[i + 1];
            if (!_bEstUnChiffre(st) || !_bEstUnChiffre(stSuivant)) {
                CTString s(_pszNomElement(i));
                if (stSuivant.eType == CARACT_CARACTERE) s.Add(_pszNomElement(i + 1));
                return m_pclCodeBarre->nInvalidCaract(s.pszGet(), L"CODE C");
            }
            const int v = (st.nValeur - L'0') * 10 + (stSuivant.nValeur - L'0');
            if (const int e = _nAddSymboleFromIndice(v, TEXTE)) return e;
            // Skips the second digit, already consumed with the first.
            ++i;
        } else {
            int v = -1;
            if (!_bGetIndiceCaractere(_pszNomElement(i), eCourant, v)) return _nInvalidCaract(st);
            if (const int e = _nAddSymboleFromIndice(v, TEXTE)) return e;
        }
    }
    if (m_bSansControle) return 0;
    if (const int e = _nAddCheckDigitSymbol()) return e;
    return _nAddSymboleFromCaractere(eCourant, L"STOP");
}

// ---- Read-back ----

int CCodeTypeCode128::vnLire(CTString* psTexte, const int* pnPixels, int nHauteur, int nLargeur, int nMode) {
    // _vpszGetCaract carries the set from group to group; one left over from an earlier picture
    // would give this one wrong names.
    m_eJeuLecture = JEU_AUCUN;
    return CCodeBarreBase1D::vnLire(psTexte, pnPixels, nHauteur, nLargeur, nMode);
}

// Names a pattern in the set in force, then moves that set if the name is a switch, so groups must
// arrive in reading order. Value 100 read in set A returns CODE B, and from then on value 65 is a
// lowercase a instead of character 1.
const wchar_t* CCodeTypeCode128::_vpszGetCaract(const wchar_t* pszMotif) {
    int v = -1;
    for (int i = 0; i < 107 && pszMotif; ++i)
        if (std::wcscmp(gstMotifsCode128[i], pszMotif) == 0) v = i;
    // On null, _vnReadBarCode writes the pattern text in place of a name.
    if (v < 0) return nullptr;
    // Any column would serve to recognise the start symbol, as the START names are the same in all
    // three.
    const _eCODE128_ABC eJeu = m_eJeuLecture == JEU_AUCUN ? JEU_A : m_eJeuLecture;
    const wchar_t* pszNom = s_pszNom(v, eJeu);
    auto Est = [&](const wchar_t* psz) { return std::wcscmp(pszNom, psz) == 0; };
    if (m_eJeuLecture == JEU_AUCUN) {
        if (Est(L"START A")) m_eJeuLecture = JEU_A;
        else if (Est(L"START B")) m_eJeuLecture = JEU_B;
        else if (Est(L"START C")) m_eJeuLecture = JEU_C;
    } else if (m_eJeuLecture == JEU_A) {
        if (Est(L"CODE B")) m_eJeuLecture = JEU_B;
        else if (Est(L"CODE C")) m_eJeuLecture = JEU_C;
    } else if (m_eJeuLecture == JEU_B) {
        if (Est(L"CODE A")) m_eJeuLecture = JEU_A;
        else if (Est(L"CODE C")) m_eJeuLecture = JEU_C;
    } else {
        if (Est(L"CODE A")) m_eJeuLecture = JEU_A;
        else if (Est(L"CODE B")) m_eJeuLecture = JEU_B;
    }
    return pszNom;
}

// ---- EAN-128 text ----

namespace {

// Marks a value of open length; it is tested for equality and never used as a count.
constexpr int VARIABLE = INT_MAX;

// An application identifier: its number, the digits read when it matches,
// the width it is written with, its value length, and whether one more
// digit follows it.
struct STAI {
    // An inclusive range, compared with the number formed by the first nLus digits.
    int nDe, nA;
    int nLus;
    // Counts the extra digit when bY is set: 23 is matched on two digits and written on three.
    int nChiffres;
    int nNb;
    bool bY;
};
constexpr STAI gtabAI[] = {
    {0, 0, 2, 2, 18, false},     {1, 2, 2, 2, 14, false},       {10, 10, 2, 2, VARIABLE, false},
    {21, 22, 2, 2, VARIABLE, false}, {30, 30, 2, 2, VARIABLE, false}, {37, 37, 2, 2, VARIABLE, false},
    {90, 99, 2, 2, VARIABLE, false}, {11, 11, 2, 2, 6, false},      {13, 13, 2, 2, 6, false},
    {15, 15, 2, 2, 6, false},    {17, 17, 2, 2, 6, false},      {20, 20, 2, 2, 2, false},
    {23, 23, 2, 3, VARIABLE, true}, {240, 240, 3, 3, VARIABLE, false}, {250, 250, 3, 3, VARIABLE, false},
    {400, 400, 3, 3, VARIABLE, false}, {420, 421, 3, 3, VARIABLE, false}, {410, 412, 3, 3, 13, false},
    {310, 316, 3, 4, 6, true},   {320, 336, 3, 4, 6, true},     {340, 356, 3, 4, 6, true},
    {360, 369, 3, 4, 6, true},   {8001, 8001, 4, 4, 14, false}, {8002, 8004, 4, 4, VARIABLE, false},
    {8005, 8005, 4, 4, 6, false}, {8100, 8100, 4, 4, 6, false}, {8101, 8101, 4, 4, 10, false},
    {8102, 8102, 4, 4, 2, false},
};

// The digit count must match too, since the number alone loses its leading zeros: 01 arrives as 1
// with two digits read.
const STAI* s_pstAI(int nAI, int nLus) {
    for (const STAI& st : gtabAI)
        if (st.nLus == nLus && nAI >= st.nDe && nAI <= st.nA) return &st;
    return nullptr;
}

}  // namespace

// Moves to the next character, stepping over START and CODE words, which have no place in the
// text. False has two meanings: pbOk is untouched at the end of the value, and 0 on an element
// that cannot be used, such as a raw value or an FNC1 when bStopFNC1 is 0.
bool CCodeTypeEAN128::_bGetNextCaract(int* pnIndice, stCARACT* pst, int* pbOk, int bStopFNC1) {
    // The index moves before it is read, so a scan starts from -1.
    while (++*pnIndice < m_tabCaract.nGetNbElement()) {
        const stCARACT st = m_tabCaract[*pnIndice];
        *pst = st;
        if (st.eType == CARACT_CARACTERE) return true;
        if (st.eType == CARACT_MOT_CONTROLE) {
            if (s_bCtrlEst(st, CTRL_START_A) || s_bCtrlEst(st, CTRL_START_B) || s_bCtrlEst(st, CTRL_START_C) ||
                s_bCtrlEst(st, CTRL_CODE_A) || s_bCtrlEst(st, CTRL_CODE_B) || s_bCtrlEst(st, CTRL_CODE_C))
                continue;
            if (s_bCtrlEst(st, CTRL_FNC1) && bStopFNC1) return true;
        }
        *pbOk = 0;
        return false;
    }
    return false;
}

// An open value runs to an FNC1 or to the end of the data, whereas a fixed one needs exactly nNb
// characters and fails if they run out.
bool CCodeTypeEAN128::_bAdd_AI_Value(int* pnIndice, CXYStringConcat<wchar_t>* ps, int nAI, int nChiffres, int nNb) {
    // The identifier with its leading zeros: "(00)" for 0 as for any other.
    wchar_t sz[16];
    const int n = std::swprintf(sz, 16, L"(%0*d)", nChiffres, nAI);
    if (n > 0) ps->Add(sz, n);
    stCARACT st{};
    int bOk = 1;
    if (nNb == VARIABLE) {
        while (_bGetNextCaract(pnIndice, &st, &bOk, 1)) {
            if (st.eType != CARACT_CARACTERE) return true;  // the FNC1 that ends the value
            const wchar_t c = static_cast<wchar_t>(st.nValeur);
            ps->Add(&c, 1);
        }
        return bOk != 0;
    }
    for (int i = 0; i < nNb; ++i) {
        // The final 0 makes an FNC1 inside a fixed-length value a failure.
        if (!_bGetNextCaract(pnIndice, &st, &bOk, 0)) return false;
        const wchar_t c = static_cast<wchar_t>(st.nValeur);
        ps->Add(&c, 1);
    }
    return true;
}

// The extra digit has to be read before the value, because it becomes the last digit of the
// identifier: 310 and 2 make 3102.
bool CCodeTypeEAN128::_bAdd_AI_Value_Y(int* pnIndice, CXYStringConcat<wchar_t>* ps, int nAI, int nChiffres, int nNb) {
    stCARACT st{};
    int bOk = 1;
    if (!_bGetNextCaract(pnIndice, &st, &bOk, 0) || !_bEstUnChiffre(st)) return false;
    return _bAdd_AI_Value(pnIndice, ps, nAI * 10 + _nGetChiffre(st), nChiffres, nNb);
}

// Rewrites the value with its identifiers in parentheses: 0112345678901231 gives
// (01)12345678901231. The parse is all or nothing, so one unknown identifier or one value cut
// short discards the whole built text.
void CCodeTypeEAN128::_TexteLisible(CTString& sTexte) {
    CXYStringConcat<wchar_t> s(1024);
    int nIndice = -1;
    bool bSucces = true;
    for (;;) {
        int nAI = 0, nLus = 0, bOk = 1;
        stCARACT st{};
        bool bFini = false;
        while (!bFini) {
            if (!_bGetNextCaract(&nIndice, &st, &bOk, 0)) {
                // The end of the value between identifiers is the end of the text.
                bSucces = bOk && nLus == 0;
                bFini = true;
                break;
            }
            if (!_bEstUnChiffre(st)) {
                bSucces = false;
                bFini = true;
                break;
            }
            // The number grows until a row matches: 31 has none, so a third digit is read and 310
            // is found.
            nAI = nAI * 10 + _nGetChiffre(st);
            ++nLus;
            if (nLus < 2) continue;
            if (const STAI* p = s_pstAI(nAI, nLus)) {
                const bool b = p->bY ? _bAdd_AI_Value_Y(&nIndice, &s, nAI, p->nChiffres, p->nNb)
                                     : _bAdd_AI_Value(&nIndice, &s, nAI, p->nChiffres, p->nNb);
                if (!b) {
                    bSucces = false;
                    bFini = true;
                }
                break;
            }
            // No row is matched on more than four digits, so reading further could not succeed.
            if (nLus > 3) {
                bSucces = false;
                bFini = true;
            }
        }
        if (bFini) break;
    }
    // A failed parse falls back on m_pszChaine whatever m_bTexteAI says; after a good one, the
    // flag chooses between the built text and m_sTexte.
    if (!bSucces || s.bEchec()) sTexte = m_pszChaine;
    else if (m_bTexteAI) sTexte = s.pszGet();
    else sTexte = m_sTexte;
}

// The text is placed from m_rcCodeBarre, so the dimensions should be settled before this runs.
int CCodeTypeEAN128::_vnEcrireChaine(IPeintre* piPeintre, IPolice* piPolice, double dFacteur) {
    CTString sTexte;
    _TexteLisible(sTexte);
    return _nTextOut(sTexte.pszGet(), dFacteur, piPolice, piPeintre, m_rcCodeBarre, m_bVertical, m_bRetourne);
}
