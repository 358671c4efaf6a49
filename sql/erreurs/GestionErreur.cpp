#include "sql/erreurs/GestionErreur.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "base/abi/IVM.h"
#include "base/resources/accesdllres.h"

const stInfoErreur TabErreurSql[NB_ERREUR_SQL] = {
    {0, 2378},  {1, 2374},  {1, 2370},  {0, 2358},  {0, 2372},  {0, 2367},  {0, 2361},  {0, 2366},  {0, 2360},
    {0, 2390},  {0, 2389},  {0, 2387},  {1, 2383},  {1, 2377},  {1, 2369},  {0, 2373},  {0, 2359},  {0, 2371},
    {0, 2385},  {0, 2379},  {0, 2363},  {0, 2362},  {0, 2375},  {0, 2376},  {0, 2382},  {1, 2386},  {1, 2384},
    {1, 2388},  {1, 2365},  {1, 3488},  {1, 3678},  {1, 5131},  {1, 5134},  {1, 5135},  {1, 5136},  {1, 5139},
    {1, 5171},  {1, 5384},  {1, 5386},  {1, 5719},  {1, 5782},  {1, 5789},  {1, 5850},  {1, 5859},  {1, 6078},
    {1, 6079},  {1, 6879},  {1, 6964},  {1, 6965},  {1, 9968},  {1, 7045},  {1, 7046},  {1, 7176},  {1, 7177},
    {1, 7178},  {1, 7432},  {1, 7500},  {1, 7501},  {1, 7502},  {1, 7503},  {1, 7770},  {1, 7772},  {1, 7773},
    {1, 7774},  {1, 7780},  {1, 7781},  {1, 7782},  {1, 7783},  {1, 7785},  {1, 7784},  {1, 7794},  {1, 7966},
    {0, 7980},  {1, 8013},  {1, 8091},  {1, 8111},  {1, 8272},  {1, 8351},  {0, 8357},  {0, 8644},  {0, 100},
    {0, 8358},  {0, 8681},  {0, 8813},  {1, 8825},  {1, 9089},  {1, 9125},  {0, 5843},  {1, 9478},  {1, 9681},
    {1, 9758},  {1, 9795},  {1, 9796},  {1, 9836},  {1, 9861},  {1, 9865},  {1, 10000}, {1, 10001}, {1, 10002},
    {1, 10039}, {1, 10049}, {1, 10060}, {1, 10061},
};

namespace {

const wchar_t* const gpszDebugSQL = L"IE%s=%u.%u\r\nModule=<%s>\r\nVersion=<%s>";
const wchar_t* const gpszModule = L"KV250SQL";
const wchar_t* const gpszVersion = L"25.0.480.1";

void AjouteDebug(CXError& cl, unsigned a, unsigned b) {
    cl.AddDebugMessagePrintf(gpszDebugSQL, gpszModule, a, b, gpszModule, gpszVersion);
}

// The diagnostic that index 35 names is raised at level 2.
constexpr int INDICE_NIVEAU_2 = 35;

}  // namespace

CGestionErreur::CGestionErreur(const stInfoErreur* pstTable, int nNbEntree, int nOptions, ISQLInfoWarning* piSink,
                               IVM* piVM)
    : m_pstTable(pstTable),
      m_nNbEntree(nNbEntree),
      m_nOptions(nOptions & OPTION_WARNING_ERREUR),
      m_piSink(piSink),
      m_piVM(piVM),
      m_bErreurEnCours(0),
      m_stPosition{0, 0, 0, 0},
      m_nIndice(0),
      m_nNiveau(0),
      m_pszTable(nullptr),
      m_pszColonne(nullptr),
      m_pclErreur(nullptr) {
    // An empty message: the buffer is only ever read up to its zero (a
    // manager is made for each column checked; clearing its 2 kB each time
    // showed in a statement's check).
    m_szMessage[0] = 0;
}

CGestionErreur::~CGestionErreur() {
    std::free(m_pszTable);
    std::free(m_pszColonne);
    delete m_pclErreur;
}

void CGestionErreur::RAZ() {
    m_nIndice = 0;
    m_nNiveau = 0;
    m_szMessage[0] = 0;
    m_bErreurEnCours = 0;
    std::free(m_pszTable);
    m_pszTable = nullptr;
    std::free(m_pszColonne);
    m_pszColonne = nullptr;
    delete m_pclErreur;
    m_pclErreur = nullptr;
}

bool CGestionErreur::bLeveErreur(int nIndice, tagRECT stPosition, ...) {
    va_list args;
    va_start(args, stPosition);
    const bool b = bLeveErreurArgList(nIndice, stPosition, args);
    va_end(args);
    return b;
}

bool CGestionErreur::bLeveErreurArgList(int nIndice, tagRECT stPosition, va_list args) {
    if (m_bErreurEnCours) return false;
    // An index outside the table is an error without a message of its own.
    int nNiveau = 1;
    uint32_t nRessource = 0;
    if (m_pstTable && nIndice >= 0 && nIndice < m_nNbEntree) {
        nNiveau = m_pstTable[nIndice].nNiveau;
        nRessource = m_pstTable[nIndice].nRessource;
    }
    if (nNiveau == 0 && (m_nOptions & OPTION_WARNING_ERREUR)) nNiveau = 1;
    if (nRessource) {
        CXYString<wchar_t> sTexte;
        va_list copie;
        va_copy(copie, args);
        const bool b = DLLRES_bFormatMessageList(&gstMyModuleInfo28, nRessource, &sTexte, &copie);
        va_end(copie);
        if (b && !sTexte.bEstVide()) {
            std::wcsncpy(m_szMessage, sTexte.pszGet(), nTAILLE_MESSAGE - 1);
            m_szMessage[nTAILLE_MESSAGE - 1] = 0;
        }
    }
    m_nIndice = nIndice;
    m_nNiveau = nNiveau;
    m_stPosition = stPosition;
    if (nNiveau == 1) {
        m_bErreurEnCours = 1;
        return false;
    }
    return true;
}

bool CGestionErreur::bLeveErreur(CXError* pclErreur, tagRECT stPosition) {
    if (m_bErreurEnCours) return false;
    m_bErreurEnCours = 1;
    m_nIndice = 0;
    m_szMessage[0] = 0;
    m_nNiveau = 1;
    m_stPosition = stPosition;
    delete m_pclErreur;
    m_pclErreur = pclErreur ? new CXErrorModule(*static_cast<const CXError*>(pclErreur)) : nullptr;
    return false;
}

bool CGestionErreur::bTraiteWarning() const {
    if (m_piSink) return true;
    return m_piVM && m_piVM->bAvertissementsIntegrite();
}

void CGestionErreur::AjouteWarning(unsigned int nCode, tagRECT stPosition, ...) {
    if (!m_piSink && !bTraiteWarning()) return;
    va_list args;
    va_start(args, stPosition);
    _CXErrorModule28 clErreur(nCode, &args);
    va_end(args);
    if (m_piVM && m_piVM->bAvertissementsIntegrite()) m_piVM->PosteAvertissement(&clErreur);
    if (m_piSink) m_piSink->vAjouteWarning(clErreur.pszGetUserMessage(), stPosition);
}

void CGestionErreur::AjouteErrorNormeProgrammation(ISQLInfoWarning::ECodingConventionsError eCode,
                                                   tagRECT stPosition, ...) {
    if (!m_piSink) return;
    va_list args;
    va_start(args, stPosition);
    m_piSink->vAjouteErrorNormeProgrammation(eCode, stPosition, args);
    va_end(args);
}

void CGestionErreur::_s_CopieNom(wchar_t*& pszDest, const wchar_t* pszSource) {
    if (pszSource == pszDest && pszSource) return;
    if (!pszSource) {
        std::free(pszDest);
        pszDest = nullptr;
        return;
    }
    const size_t n = std::wcslen(pszSource) + 1;
    auto* p = static_cast<wchar_t*>(std::realloc(pszDest, n * sizeof(wchar_t)));
    if (!p) {
        // A name that cannot be stored stays unset.
        std::free(pszDest);
        pszDest = nullptr;
        return;
    }
    std::wmemcpy(p, pszSource, n);
    pszDest = p;
}

void CGestionErreur::SetInfoTable(const wchar_t* pszTable) { _s_CopieNom(m_pszTable, pszTable); }

void CGestionErreur::SetInfoColonne(const wchar_t* pszTable, const wchar_t* pszColonne) {
    _s_CopieNom(m_pszTable, pszTable);
    _s_CopieNom(m_pszColonne, pszColonne);
}

void CGestionErreur::Copie(const CGestionErreur& clSource) {
    if (&clSource == this) return;
    m_nIndice = clSource.m_nIndice;
    m_nNiveau = clSource.m_nNiveau;
    m_stPosition = clSource.m_stPosition;
    m_bErreurEnCours = clSource.m_bErreurEnCours;
    _s_CopieNom(m_pszTable, clSource.m_pszTable);
    _s_CopieNom(m_pszColonne, clSource.m_pszColonne);
    std::wcsncpy(m_szMessage, clSource.m_szMessage, nTAILLE_MESSAGE - 1);
    m_szMessage[nTAILLE_MESSAGE - 1] = 0;
    delete m_pclErreur;
    m_pclErreur = clSource.m_pclErreur ? new CXErrorModule(*static_cast<const CXError*>(clSource.m_pclErreur)) : nullptr;
}

bool __bGetLineCol(const wchar_t* pszTexte, int nOffset, int& nLigne, int& nColonne) {
    nLigne = 1;
    if (!pszTexte) return false;
    int nCol = 1;
    for (int i = 0; i < nOffset; ++i) {
        if (!pszTexte[i]) return false;
        if (pszTexte[i] == L'\n') {
            ++nLigne;
            nCol = 1;
        } else {
            ++nCol;
        }
    }
    nColonne = nCol;
    return true;
}

namespace {

// The span [nAvant, nApres) of the text that an extract of the token at
// nDebut to nFin shows; false when the token is not inside the text.
bool bBornesExtrait(const wchar_t* pszTexte, int nDebut, int nFin, long& nAvant, long& nApres) {
    if (!pszTexte) return false;
    const long nLongueur = static_cast<long>(std::wcslen(pszTexte));
    if (nDebut < 0 || nDebut >= nLongueur || nFin >= nLongueur || nFin < nDebut) return false;
    // Start: up to 20 characters back on the token's line, then on to a
    // white-space boundary, at most 41 back.
    long nPos = nDebut;
    long nRecul = 0;
    while (nPos > 0 && pszTexte[nPos - 1] != L'\n' && nRecul < 20) {
        --nPos;
        ++nRecul;
    }
    if (nRecul == 20) {
        while (nPos > 0 && pszTexte[nPos - 1] != L'\n' && !std::iswspace(static_cast<wint_t>(pszTexte[nPos - 1])) &&
               nDebut - nPos < 41)
            --nPos;
    }
    // End: up to 20 characters after the token, then on to a white space,
    // at most 40 after.
    long nFinExtrait = nFin + 1;
    long nPasse = 0;
    while (nFinExtrait < nLongueur && pszTexte[nFinExtrait] != L'\n' && nPasse < 20) {
        ++nFinExtrait;
        ++nPasse;
    }
    if (nPasse == 20) {
        while (nFinExtrait < nLongueur && pszTexte[nFinExtrait] != L'\n' &&
               !std::iswspace(static_cast<wint_t>(pszTexte[nFinExtrait])) && nFinExtrait - nFin - 1 < 40)
            ++nFinExtrait;
    }
    nAvant = nPos;
    nApres = nFinExtrait;
    return true;
}

}  // namespace

bool __bExtraitCode(const wchar_t* pszTexte, int nDebut, int nFin, CXYString<wchar_t>& sExtrait) {
    long nAvant = 0, nApres = 0;
    if (!bBornesExtrait(pszTexte, nDebut, nFin, nAvant, nApres)) return false;
    CXYString<wchar_t> s;
    s.nConcat(pszTexte + nAvant, static_cast<int>(nDebut - nAvant));
    s.nConcat(L">>>>", 4);
    s.nConcat(pszTexte + nDebut, nFin - nDebut + 1);
    s.nConcat(L"<<<<", 4);
    s.nConcat(pszTexte + nFin + 1, static_cast<int>(nApres - nFin - 1));
    sExtrait = s;
    return true;
}

void __AddPosition(CXError& clErreur, CGestionErreur* pclGestion, const wchar_t* pszTexte, int bLigneColonne) {
    if (!pclGestion) return;
    const tagRECT& st = pclGestion->stGetPosition();
    if (st.left == 0 && st.top == 0 && st.right == 0 && st.bottom == 0) return;
    CXYString<wchar_t> sInfo;
    sInfo.nPrintf(L"%i\t%i\t%i\t%i", st.top, st.left, st.bottom, st.right);
    clErreur.AddInfo(EIT_POSITION_ERREUR, sInfo.pszGet());
    if (!pszTexte || !*pszTexte) return;
    int nLigne = 1, nColonne = 1;
    bool bLigneCol = false;
    if (bLigneColonne) {
        if (st.left >= 1)
            bLigneCol = __bGetLineCol(pszTexte, st.left, nLigne, nColonne);
        else
            bLigneCol = true;
    }
    CXYString<wchar_t> sExtrait;
    bool bExtrait = __bExtraitCode(pszTexte, st.left, st.right, sExtrait);
    if (bExtrait) {
        // Blank when the text it shows is only spaces and tabs.
        long nAvant = 0, nApres = 0;
        bBornesExtrait(pszTexte, st.left, st.right, nAvant, nApres);
        bExtrait = false;
        for (long i = nAvant; i < nApres; ++i)
            if (pszTexte[i] != L' ' && pszTexte[i] != L'\t') bExtrait = true;
    }
    if (bLigneCol && bExtrait)
        clErreur.AddUserMessage(&gstMyModuleInfo28, SQLMSG_LIGNE_COLONNE_EXTRAIT, nLigne, nColonne, sExtrait.pszGet());
    else if (bLigneCol)
        clErreur.AddUserMessage(&gstMyModuleInfo28, SQLMSG_LIGNE_COLONNE, nLigne, nColonne);
    else if (bExtrait)
        clErreur.AddUserMessage(&gstMyModuleInfo28, SQLMSG_EXTRAIT, sExtrait.pszGet());
}

void __GetErrorSQL(CXError& clErreur, const wchar_t* pszTexte, int bLigneColonne, CGestionErreur* pclGestion,
                   unsigned a, unsigned b, unsigned nCode, va_list args) {
    va_list copie;
    va_copy(copie, args);
    if (pclGestion && pclGestion->pclGetErreur()) {
        clErreur.vCopy(pclGestion->pclGetErreur());
        clErreur.ChangeUserErrorList(&gstMyModuleInfo28, nCode, &copie);
    } else {
        clErreur.SetUserErrorList(&gstMyModuleInfo28, nCode, &copie);
        AjouteDebug(clErreur, a, b);
    }
    va_end(copie);
    if (pclGestion) {
        if (pclGestion->pszGetTable()) clErreur.AddInfo(EIT_LOGICALTABLENAME, pclGestion->pszGetTable());
        if (pclGestion->pszGetColonne()) clErreur.AddInfo(EIT_ITEMNAME, pclGestion->pszGetColonne());
        if (pclGestion->nGetDerniereErreur() == INDICE_NIVEAU_2) clErreur.SetErrorLevel(ERRORLEVEL_NONFATALE);
    }
    __AddPosition(clErreur, pclGestion, pszTexte, bLigneColonne);
}

void xThrowErrorSQL(CXError* pclErreur, int nCopie) {
    _CXErrorModule28 cl;
    if (pclErreur) {
        CXError clCopie(&gstMyModuleInfo28, pclErreur, nCopie);
        cl.vCopy(&clCopie);
    }
    throw cl;
}

void xThrowErrorSQL(unsigned a, unsigned b, unsigned nCode, ...) {
    va_list args;
    va_start(args, nCode);
    _CXErrorModule28 cl(nCode, &args);
    va_end(args);
    AjouteDebug(cl, a, b);
    throw cl;
}

void xThrowErrorSQL(CGestionErreur* pclGestion, unsigned a, unsigned b, unsigned nCode, ...) {
    _CXErrorModule28 cl;
    va_list args;
    va_start(args, nCode);
    __GetErrorSQL(cl, nullptr, 0, pclGestion, a, b, nCode, args);
    va_end(args);
    throw cl;
}

void xThrowErrorSQL(const wchar_t* pszTexte, CGestionErreur* pclGestion, unsigned a, unsigned b, unsigned nCode,
                    ...) {
    _CXErrorModule28 cl;
    va_list args;
    va_start(args, nCode);
    __GetErrorSQL(cl, pszTexte, 0, pclGestion, a, b, nCode, args);
    va_end(args);
    throw cl;
}

void xThrowErrorSQL(const wchar_t* pszTexte, int bLigneColonne, CGestionErreur* pclGestion, unsigned a, unsigned b,
                    unsigned nCode, ...) {
    _CXErrorModule28 cl;
    va_list args;
    va_start(args, nCode);
    __GetErrorSQL(cl, pszTexte, bLigneColonne, pclGestion, a, b, nCode, args);
    va_end(args);
    throw cl;
}
