/*
 * Keeps users, configurations, elements, per-user settings and a connection log in six data files,
 * reached through a database engine context. vbInit must come first: it obtains the context, opens
 * the connection if there is one, describes the files, creates those that are absent and seeds the
 * first records. The later methods work on the engine's current record, which a search selects and
 * the item getters and setters then read or fill. Rights enumeration therefore starts from the
 * record left by _vbFiltreLoginApplication. Updating the user-configurations file closes
 * everything and runs vbInit again, with m_bInit and m_bAncienneStructure steering that second
 * pass.
 */
#include "groupware/store/DataBaseGPUCompatible.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/VMServices.h"
#include "base/files/DiskFile.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/platform/WinApi.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/system/MessageBox.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/session/Groupware.h"

namespace {

constexpr uint64_t nOPTIONS = 128;
// Read again on each call instead of being cached, so file, item and special names follow the
// flag's present value. Changing the flag while the files are open would make the same enumerator
// resolve to another name.
bool bUS() { return CGroupware::ms_bVersionUS != 0; }
// Turns a null string into an empty one, so that the comparisons, assignments and std::wstring
// constructions below can take the result of pszGet() directly.
const wchar_t* pszTxt(const wchar_t* psz) { return psz ? psz : L""; }

// The special names of the set in force.
const wchar_t* pszSuperviseur() { return bUS() ? L"SUPERVISOR" : L"SUPERVISEUR"; }
const wchar_t* pszDefaut() { return bUS() ? L"DEFAULT" : L"DEFAUT"; }
const wchar_t* pszAucun() { return bUS() ? L"<NONE>" : L"<AUCUN>"; }

// Works character by character, so the length does not change, and towupper follows the C locale
// in force: accented letters are converted only if that locale knows them. A null input gives an
// empty string.
std::wstring sMajuscules(const wchar_t* psz) {
    std::wstring s = pszTxt(psz);
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

// The files in the order the store creates them.
constexpr eFichierGPU g_tabCreation[] = {GPU_FIC_UTILISATEUR, GPU_FIC_CONFIGURATION, GPU_FIC_CONFIGURATIONELEMENT,
                                        GPU_FIC_ELEMENT, GPU_FIC_LOGCONNEXION, GPU_FIC_UTILISATEURCONFIGURATION};
// ... and in the order it closes them, gives them their password, directory and mode.
constexpr eFichierGPU g_tabOrdre[] = {GPU_FIC_UTILISATEUR,          GPU_FIC_UTILISATEURCONFIGURATION,
                                     GPU_FIC_CONFIGURATION,        GPU_FIC_CONFIGURATIONELEMENT,
                                     GPU_FIC_ELEMENT,              GPU_FIC_LOGCONNEXION};

}  // namespace

const wchar_t* CDataBaseGPUCompatible::pszFichier(eFichierGPU e) { return GPU_stFichier(e).pszNom(bUS()); }

// Callers name items in French and get the name of the set in force. An unknown item is no error
// here: its French name comes back unchanged, and a wrong name shows up later, when the engine is
// asked for the item.
const wchar_t* CDataBaseGPUCompatible::pszRubrique(eFichierGPU e, const wchar_t* pszNomFR) {
    const STRubriqueGPU* p = GPU_stFichier(e).pstRubrique(pszNomFR, false);
    return p ? p->pszNom(bUS()) : pszNomFR;
}

CDataBaseGPUCompatible::CDataBaseGPUCompatible(const wchar_t* pszProjet)
    : CDataBase(pszProjet), m_clDescripteur(nullptr, &m_clErreur) {}

// The files are closed only if initialisation went through to the end. m_bInit is also set when
// the store is not in use, hence the second test, which avoids engine calls in that case.
CDataBaseGPUCompatible::~CDataBaseGPUCompatible() {
    if (m_bInit && _bEnUsage())
        for (eFichierGPU e : g_tabOrdre) m_clContexteNQ.HFerme(pszFichier(e));
}

// Prefers the engine's full error object. When there is none but the code is not zero, the number
// alone is copied and marked fatal. With neither, pclErreur keeps what it held, so a caller that
// needs a clean object must reset it first.
void CDataBaseGPUCompatible::_CopieErreurDe(INQContext* piContexte, CXError* pclErreur) {
    if (!piContexte || !pclErreur) return;
    if (CXError* p = piContexte->vpclGetLastError()) {
        pclErreur->Copy(p);
    } else if (int n = piContexte->vnGetLastErrorCode()) {
        pclErreur->SetUserErrorCode(static_cast<unsigned>(n));
        pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    }
}

// Returns the engine's last error code and copies the error on the way. A null pclErreur is
// allowed and makes this a plain read of the code, which several callers use to tell "nothing
// found" (code 0) from a real failure.
int CDataBaseGPUCompatible::_nCopieErreur(CXError* pclErreur) {
    INQContext* pi = m_clContexteNQ.piGetNQContext();
    if (!pi) return 0;
    _CopieErreurDe(pi, pclErreur);
    return pi->vnGetLastErrorCode();
}

void CDataBaseGPUCompatible::__InitContexteNQ() {
    // A context already held is kept. This matters because vbInit is run again after
    // __FermeAnalyse, and the connection and declarations must stay on the same context.
    if (!_bEnUsage() || m_clContexteNQ.piGetNQContext()) return;
    ILibShop* piShop = CGroupware::ms_piLibShop;
    if (!piShop) return;
    auto* pi = static_cast<INQContext*>(piShop->pQueryProxy(72, 7, L"NQContextExtended", &m_clErreur));
    if (!pi) return;
    m_clContexteNQ.Init(pi);
    pi->vdwRelease();  // the proxy holds its own reference
}

bool CDataBaseGPUCompatible::vbInit(INQContextExtended* piContexte, const wchar_t* pszRepFichier,
                                    const wchar_t* pszRepFichierCommun, const wchar_t* pszMotPasseFichier) {
    // A second call does nothing, even with other directories or another password. To have new
    // values taken, __FermeAnalyse must first put m_bInit back to 0.
    if (m_bInit) return true;
    // A store that is not in use counts as initialised without any context. The other methods then
    // rely on their own _bEnUsage or null-context tests.
    if (!_bEnUsage()) return m_bInit = 1, true;
    __InitContexteNQ();
    if (!m_clContexteNQ.piGetNQContext()) {
        // The proxy query may already have filled m_clErreur. The general message is added only if
        // it did not, so that a more precise reason is not covered up.
        if (!m_clErreur.bEstErreur()) {
            m_clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
            m_clErreur.AddDebugMessageNoFormat(L"Contexte du moteur NQContextExtended absent");
        }
        return false;
    }
    // The connection has to be open before the files are described, since vbInitAnalyse goes on to
    // attach every file to it.
    if (m_bConnexion) {
        // The connection on the own context, then on the application's.
        auto* piPropre = static_cast<INQContextExtended*>(m_clContexteNQ.piGetNQContext());
        if (!_bOuvreConnexion(piPropre)) return false;
        if (piContexte && piContexte != piPropre && !_bOuvreConnexion(piContexte)) return false;
    }
    m_sRepFichier = pszTxt(pszRepFichier);
    // A null or empty common directory falls back to the main one: with "C:/App" and "", all six
    // files live in "C:/App". Both parameters are read after the first assignment, so a caller
    // must not pass pointers taken from these members; the internal callers pass local copies.
    m_sRepFichierCommun = pszRepFichierCommun && *pszRepFichierCommun ? pszRepFichierCommun : pszTxt(pszRepFichier);
    // The files are described on the store's own context here. The application's context is handed
    // to __bInitFichier merely so that it can call vbInit again with the same argument.
    auto* piPropre = static_cast<INQContextExtended*>(m_clContexteNQ.piGetNQContext());
    if (!vbInitAnalyse(piPropre, &m_clErreur)) return false;
    if (!__bInitFichier(piContexte, pszMotPasseFichier)) return false;
    m_bInit = 1;
    return true;
}

bool CDataBaseGPUCompatible::vbInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur) {
    if (!_bEnUsage()) return true;
    // The descriptor is rebuilt on each call, so its flags must all be set again before
    // __bDecritAnalyse. This is how a change of m_bAncienneStructure reaches the file description
    // on the next pass.
    m_clDescripteur = CDescripteurFichiersGPU(CGroupware::ms_piLibShop, pclErreur ? pclErreur : &m_clErreur);
    m_clDescripteur.m_bUS = bUS();
    m_clDescripteur.m_bAncienneStructure = m_bAncienneStructure != 0;
    m_clDescripteur.m_bAS400 = _bAS400();
    m_clDescripteur.m_sBase = pszTxt(m_sBase.pszGet());
    if (!m_clDescripteur.__bDecritAnalyse(piContexte)) {
        // In connection mode the engine's 70207 is no failure.
        if (!m_bConnexion || !piContexte || piContexte->vnGetLastErrorCode() != 70207) return false;
        if (pclErreur) pclErreur->RAZ();
        m_clErreur.RAZ();
    }
    if (!_vbInitModeRepFichier(piContexte)) {
        // _vbInitModeRepFichier reports into m_clErreur, so the error is passed on to the caller's
        // object. The pointer test avoids copying the object onto itself, as vbInit passes
        // &m_clErreur.
        if (pclErreur && pclErreur != &m_clErreur) pclErreur->Copy(m_clErreur);
        return false;
    }
    // The comparison of each stored structure with its description is
    // switched off (mode 0x80002), on both contexts.
    INQContext* piPropre = m_clContexteNQ.piGetNQContext();
    for (eFichierGPU e : {GPU_FIC_UTILISATEUR, GPU_FIC_CONFIGURATION, GPU_FIC_CONFIGURATIONELEMENT, GPU_FIC_ELEMENT,
                          GPU_FIC_LOGCONNEXION, GPU_FIC_UTILISATEURCONFIGURATION}) {
        if (piPropre) piPropre->vbHSetOptionsFichier(pszFichier(e), 0x80002);
        if (piContexte && piContexte != piPropre) piContexte->vbHSetOptionsFichier(pszFichier(e), 0x80002);
    }
    return true;
}

// Tells the context where each file is: on which connection, in which directory, and in which
// mode. Properties are read before being written, so a second call on a context that is already
// set changes neither connections nor directories. The first refusal stops the work, with the
// reason in m_clErreur.
bool CDataBaseGPUCompatible::_vbInitModeRepFichier(INQContextExtended* piContexte) {
    if (!_bEnUsage() || !piContexte) return true;
    auto bEchec = [&] { return _CopieErreurDe(piContexte, &m_clErreur), false; };
    // In connection mode every file uses the store's connection (its
    // current one, property 93, changed only when it differs); the
    // directories are then the database server's only.
    if (m_bConnexion) {
        for (eFichierGPU e : g_tabOrdre) {
            CAny clActuelle;
            CXYString<wchar_t> s;
            // If the property cannot be read or turned into text, it counts as different and the
            // connection is set. The comparison ignores case.
            const bool bMeme = piContexte->vbHGetPropriete(&clActuelle, pszFichier(e), -1, 93) &&
                               clActuelle.__nFillString(s, nullptr) == 0 && s.pszGet() &&
                               wcscasecmp(s.pszGet(), pszTxt(m_sConnexion.pszGet())) == 0;
            if (!bMeme && !piContexte->vbHSetProtection(pszFichier(e), pszTxt(m_sConnexion.pszGet()))) return bEchec();
        }
    }
    if (!m_bConnexion || wcscasecmp(pszTxt(m_sFournisseur.pszGet()), GPU_FOURNISSEUR_CS) == 0) {
        for (eFichierGPU e : g_tabOrdre) {
            // Users, their configurations and the connection log go to the common directory, which
            // several applications can share. Configurations, their elements and the element list
            // stay in the application's own directory.
            const bool bCommun =
                e == GPU_FIC_UTILISATEUR || e == GPU_FIC_UTILISATEURCONFIGURATION || e == GPU_FIC_LOGCONNEXION;
            std::wstring sVoulu = pszTxt((bCommun ? m_sRepFichierCommun : m_sRepFichier).pszGet());
            // The leading ".\" is removed here and from the current directory below, so that
            // ".\Data" and "Data" count as the same place and cause no needless change.
            if (sVoulu.rfind(L".\\", 0) == 0) sVoulu.erase(0, 2);
            // The file's current directory (property 2): changed only when it differs.
            CAny clActuel;
            // Starts as true: when the current directory cannot be read, it is set anyway.
            bool bChange = true;
            if (piContexte->vbHGetPropriete(&clActuel, pszFichier(e), -1, 2)) {
                CXYString<wchar_t> s;
                if (clActuel.__nFillString(s, nullptr) == 0 && s.pszGet()) {
                    std::wstring sActuel = s.pszGet();
                    if (sActuel.rfind(L".\\", 0) == 0) sActuel.erase(0, 2);
                    bChange = !CDiskFile::bSameDirectoryName(sActuel.c_str(), sVoulu.c_str());
                }
            }
            if (bChange && !piContexte->vbHSetRepertoire(pszFichier(e), sVoulu.c_str())) return bEchec();
        }
    }
    for (eFichierGPU e : g_tabOrdre) {
        int n = 1031;
        if (!piContexte->vbHParametre(&n, pszFichier(e), 1031, 1020)) return bEchec();
    }
    return true;
}

bool CDataBaseGPUCompatible::_bAS400() const {
    return m_bConnexion && wcscasecmp(pszTxt(m_sFournisseur.pszGet()), GPU_FOURNISSEUR_AS400) == 0;
}

void CDataBaseGPUCompatible::__ExecuteRequetesAS400() {
    // Each table, then its indexes when the table was made; failures are
    // the server's answer to a table that exists, and are ignored.
    for (int i = 0; i < GPU_NB_TABLE_AS400; ++i) {
        if (!m_clContexteNQ.HExecuteRequeteSQL(L"AS400", m_sConnexion.pszGet(), 4, GPU_sCreateTable(i, bUS()).c_str()))
            continue;
        for (int j = 0; j < GPU_nNbIndexAS400(i); ++j)
            m_clContexteNQ.HExecuteRequeteSQL(L"AS400", m_sConnexion.pszGet(), 4, GPU_sCreateIndex(i, j, bUS()).c_str());
    }
}

// Creates the absent files, then seeds an empty store in two independent steps: the three basic
// configurations, then the first supervisor. Each step looks at its own file's record count, so a
// start that stopped between the two is completed by the next one.
bool CDataBaseGPUCompatible::__bInitFichier(INQContextExtended* piContexte, const wchar_t* pszMotPasseFichier) {
    // On a connection the files' password is the database server's only.
    const bool bMotPasse = !m_bConnexion || wcscasecmp(pszTxt(m_sFournisseur.pszGet()), GPU_FOURNISSEUR_CS) == 0;
    // With another provider on a connection the password given is dropped and an empty one is
    // kept. vbFixeMotPasse later hands out this same member, so both contexts agree.
    m_sMotPasseFichier = bMotPasse ? pszTxt(pszMotPasseFichier) : L"";
    // The tables must exist before the loop below asks the engine for the files.
    if (_bAS400()) __ExecuteRequetesAS400();
    for (eFichierGPU e : g_tabCreation) {
        if (m_clContexteNQ.HCreationSiInexistant(pszFichier(e), m_sMotPasseFichier.pszGet())) continue;
        // Passing null reads the code without touching m_clErreur, because the 70016 case may
        // still be recovered from.
        const int nCode = _nCopieErreur(nullptr);
        // The test on m_bAncienneStructure limits this to one retry: the second vbInit runs with
        // the flag at 1, so the same code then ends as an ordinary error instead of recursing
        // again.
        if (e == GPU_FIC_UTILISATEURCONFIGURATION && nCode == 70016 && !m_bAncienneStructure) {
            // The file on disk has the older structure: described again so.
            const CTString sRep = m_sRepFichier, sRepCommun = m_sRepFichierCommun, sMotPasse = m_sMotPasseFichier;
            __FermeAnalyse();
            m_bAncienneStructure = 1;
            return vbInit(piContexte, sRep.pszGet(), sRepCommun.pszGet(), sMotPasse.pszGet());
        }
        _nCopieErreur(&m_clErreur);
        return false;
    }
    if (m_clContexteNQ.HNbEnr(pszFichier(GPU_FIC_CONFIGURATION), 1) == 0) {
        // The three configurations are all attached to the default application. They are added
        // only to an empty file, so ones that were removed or changed later are not put back while
        // any record remains.
        const wchar_t* tab[3] = {pszAucun(), pszDefaut(), pszSuperviseur()};
        for (const wchar_t* psz : tab)
            if (!__bAjouteConfiguration(psz, pszDefaut())) return _nCopieErreur(&m_clErreur), false;
    }
    if (m_clContexteNQ.HNbEnr(pszFichier(GPU_FIC_UTILISATEUR), 1) > 0) return true;

    // The seeded supervisor's password is the installation's: no built-in value.
    wchar_t szMotPasse[51];
    // The function returns the length without the terminator when the value fits, and the size
    // needed with the terminator when it does not. A value of 50 characters gives n = 50 and is
    // accepted; 51 characters give n = 52 and are refused. A variable that is absent or empty
    // gives 0.
    const unsigned n = GetEnvironmentVariableW(L"GPW_MOTPASSE_SUPERVISEUR", szMotPasse, 51);
    if (n == 0 || n >= 51) {
        m_clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
        m_clErreur.AddUserMessageFirst(n == 0 ? L"Le fichier des utilisateurs est vide et le réglage "
                                                L"GPW_MOTPASSE_SUPERVISEUR (mot de passe initial du "
                                                L"superviseur) n'est pas donné : aucun superviseur n'est créé."
                                              : L"Le réglage GPW_MOTPASSE_SUPERVISEUR dépasse 50 caractères : "
                                                L"aucun superviseur n'est créé.");
        return false;
    }
    const eFichierGPU U = GPU_FIC_UTILISATEUR, UC = GPU_FIC_UTILISATEURCONFIGURATION;
    // HRAZ empties the record before it is filled, so nothing of an earlier record is carried
    // over, and HAjoute writes it at the end. The && chain stops at the first failure, so an
    // incomplete record is not added.
    bool b = m_clContexteNQ.HRAZ(pszFichier(U), L"*") && __bSetTexte(U, L"Login", pszSuperviseur()) &&
             __bSetTexte(U, L"MotPasse", szMotPasse) && __bSetEntier(U, L"Superviseur", 1) &&
             __bSetEntier(U, L"MotPasseASaisir", 0) && m_clContexteNQ.HAjoute(pszFichier(U), nOPTIONS);
    wmemset(szMotPasse, 0, 51);
    // The record is attached to the default application, so _vbFiltreLoginApplication finds it on
    // its second try whatever the current application is, unless a more specific record exists.
    b = b && m_clContexteNQ.HRAZ(pszFichier(UC), L"*") && __bSetTexte(UC, L"Login", pszSuperviseur()) &&
        __bSetTexte(UC, L"Configuration", pszSuperviseur()) && __bSetTexte(UC, L"Application", pszDefaut()) &&
        m_clContexteNQ.HAjoute(pszFichier(UC), nOPTIONS);
    if (!b) _nCopieErreur(&m_clErreur);
    return b;
}

// Undoes the description so that vbInit can run again with another structure or on a replaced
// file. The directories, the password and the engine context are kept.
void CDataBaseGPUCompatible::__FermeAnalyse() {
    if (!_bEnUsage()) return;
    for (eFichierGPU e : g_tabOrdre) {
        m_clContexteNQ.HFerme(pszFichier(e));
        m_clContexteNQ.bDeleteAssociation(pszFichier(e));
    }
    // The declaration is withdrawn for this file alone: it is the one that this class handles in
    // two structures.
    m_clContexteNQ.HAnnuleDeclaration(pszFichier(GPU_FIC_UTILISATEURCONFIGURATION));
    m_bInit = 0;
}

// Adds one configuration flagged as a group. Like the setters it calls, it replaces the current
// record of the configurations file.
bool CDataBaseGPUCompatible::__bAjouteConfiguration(const wchar_t* pszConfiguration, const wchar_t* pszApplication) {
    const eFichierGPU C = GPU_FIC_CONFIGURATION;
    return m_clContexteNQ.HRAZ(pszFichier(C), L"*") && __bSetTexte(C, L"Configuration", pszConfiguration) &&
           __bSetTexte(C, L"Application", pszApplication) && __bSetEntier(C, L"Groupe", 1) &&
           m_clContexteNQ.HAjoute(pszFichier(C), nOPTIONS);
}

// ---- Item values ----

bool CDataBaseGPUCompatible::__bSetTexte(eFichierGPU e, const wchar_t* pszRubriqueFR, const wchar_t* pszValeur) {
    // Fills an item of the current record in memory. Nothing reaches the file until HAjoute or
    // HModifie is called. The item interface obtained from the context must be released on every
    // path once it is not null.
    INQContext* pc = m_clContexteNQ.piGetNQContext();
    INQValeurRubrique* pi = pc ? pc->vpiGetValeurRubrique(pszFichier(e), pszRubrique(e, pszRubriqueFR)) : nullptr;
    if (!pi) return false;
    CAny cl;
    cl.SetPSTRX(pszTxt(pszValeur));
    const bool b = pi->vbSetValeur(&cl);
    pi->vRelease();
    return b;
}

bool CDataBaseGPUCompatible::__bSetEntier(eFichierGPU e, const wchar_t* pszRubriqueFR, int32_t n) {
    INQContext* pc = m_clContexteNQ.piGetNQContext();
    INQValeurRubrique* pi = pc ? pc->vpiGetValeurRubrique(pszFichier(e), pszRubrique(e, pszRubriqueFR)) : nullptr;
    if (!pi) return false;
    // The integer is handed over as its four raw bytes, without going through CAny.
    const bool b = pi->vbSetBuffer(&n, sizeof n, -1, 0);
    pi->vRelease();
    return b;
}

// Reads an item of the current record, so a search or a read must have come first. On failure *ps
// keeps its former value.
bool CDataBaseGPUCompatible::__bGetTexte(eFichierGPU e, const wchar_t* pszRubriqueFR, CTString* ps) {
    INQContext* pc = m_clContexteNQ.piGetNQContext();
    INQValeurRubrique* pi = pc ? pc->vpiGetValeurRubrique(pszFichier(e), pszRubrique(e, pszRubriqueFR)) : nullptr;
    if (!pi) return false;
    CAny cl;
    bool b = pi->vbGetValeur(&cl);
    pi->vRelease();
    if (!b) return false;
    CXYString<wchar_t> s;
    if (cl.__nFillString(s, nullptr) != 0) return false;
    *ps = pszTxt(s.pszGet());
    return true;
}

bool CDataBaseGPUCompatible::__bGetEntier(eFichierGPU e, const wchar_t* pszRubriqueFR, int* pn) {
    INQContext* pc = m_clContexteNQ.piGetNQContext();
    INQValeurRubrique* pi = pc ? pc->vpiGetValeurRubrique(pszFichier(e), pszRubrique(e, pszRubriqueFR)) : nullptr;
    if (!pi) return false;
    // The variable starts at zero because the engine may fill fewer than eight bytes; nTaille goes
    // in as the room available and comes back as the size used below.
    int64_t n = 0;
    uint32_t nTaille = sizeof n;
    const bool b = pi->vbGetBuffer(&n, &nTaille, -1, 0);
    pi->vRelease();
    if (!b) return false;
    // The bytes given, sign-extended from their size (a boolean's one byte, an integer's four or eight).
    if (nTaille > 0 && nTaille < 8) {
        // For one byte 0xFF the shift is 64 - 8 = 56, which moves the byte to the top and brings
        // it back as -1; a byte of 1 stays 1. For four bytes the shift is 32. The move to the left
        // is done unsigned, so that no signed overflow occurs.
        const int nDecalage = 64 - 8 * static_cast<int>(nTaille);
        n = static_cast<int64_t>(static_cast<uint64_t>(n) << nDecalage) >> nDecalage;
    }
    *pn = static_cast<int>(n);
    return true;
}

// The result and *pbTrouve say two things: false means the search itself did not succeed, while
// true with *pbTrouve at false means it ran and found no record. When a record is found it becomes
// the current one, ready for the getters. pszCle must already be in the name set in force.
bool CDataBaseGPUCompatible::__bCherche(eFichierGPU e, const wchar_t* pszCle, const CAny& clValeur, bool* pbTrouve) {
    *pbTrouve = false;
    INQContext* pc = m_clContexteNQ.piGetNQContext();
    if (!pc) return false;
    if (!pc->vbHLitRecherchePremierValeur(pszFichier(e), pszCle, &clValeur, nOPTIONS)) return false;
    *pbTrouve = m_clContexteNQ.HTrouve(pszFichier(e)) != 0;
    return true;
}

bool CDataBaseGPUCompatible::__bChercheTexte(eFichierGPU e, const wchar_t* pszRubriqueFR, const wchar_t* pszValeur,
                                             bool* pbTrouve) {
    CAny cl;
    cl.SetPSTRX(pszTxt(pszValeur));
    return __bCherche(e, pszRubrique(e, pszRubriqueFR), cl, pbTrouve);
}

// ---- Login, password, user information ----

int CDataBaseGPUCompatible::_veVerifLogin(HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur) {
    const eFichierGPU U = GPU_FIC_UTILISATEUR;
    bool bTrouve = false;
    bool bOk;
    if (bEnModeLDAP()) {
        // In LDAP mode the login is put in capitals before the single search, and it stays so even
        // if nobody is found.
        m_sLogin = sMajuscules(m_sLogin.pszGet()).c_str();
        bOk = __bChercheTexte(U, L"Login", m_sLogin.pszGet(), &bTrouve);
    } else {
        bOk = __bChercheTexte(U, L"Login", m_sLogin.pszGet(), &bTrouve);
        // A login not found as typed is tried again in capitals. If "dupont" is absent but
        // "DUPONT" exists, m_sLogin becomes "DUPONT", so later searches find the same record.
        // After a real engine error there is no second try. A search that returned false with code
        // 0 counts as not found.
        if ((bOk || _nCopieErreur(nullptr) == 0) && !bTrouve) {
            const std::wstring sMaj = sMajuscules(m_sLogin.pszGet());
            bOk = __bChercheTexte(U, L"Login", sMaj.c_str(), &bTrouve);
            if (bOk && bTrouve) m_sLogin = sMaj.c_str();
        }
    }
    if (!bOk) return _nCopieErreur(pclErreur) != 0 ? 4 : 2;
    if (!bTrouve) return 2;
    int nSuperviseur = 0;
    if (!__bGetEntier(U, L"Superviseur", &nSuperviseur)) return 4;
    if (nSuperviseur == 0) return 0;
    // A supervisor may update an older user-configurations file.
    __LanceModifAutoUtilisateurConfiguration(hWnd, piContexte);
    return 5;
}

// Returns 0 when accepted, 3 when refused and 4 on an engine or read error. The user is searched
// again first, because the getters and HModifie below act on the current record and other calls
// may have moved it.
int CDataBaseGPUCompatible::_veVerifMotPasse(const wchar_t* pszMotPasse, CXError* pclErreur) {
    const eFichierGPU U = GPU_FIC_UTILISATEUR;
    bool bTrouve = false;
    if (!__bChercheTexte(U, L"Login", m_sLogin.pszGet(), &bTrouve)) return _nCopieErreur(pclErreur) != 0 ? 4 : 3;
    if (!bTrouve) return 3;  // the user vanished
    // In LDAP mode the password stored in the file is used for supervisors alone; for other logins
    // this method answers 0 once the user's record is found.
    if (bEnModeLDAP() && !GPU_bEstSuperviseur(m_sLogin.pszGet())) return 0;
    int nASaisir = 0;
    if (!__bGetEntier(U, L"MotPasseASaisir", &nASaisir)) return 4;
    if (nASaisir) {
        // The typed password becomes the user's, and the flag is cleared:
        // left set, anyone could log in as this user with any password.
        if (!__bSetTexte(U, L"MotPasse", pszMotPasse) || !__bSetEntier(U, L"MotPasseASaisir", 0)) return 4;
        if (!m_clContexteNQ.HModifie(pszFichier(U), 0, nOPTIONS)) return _nCopieErreur(pclErreur) != 0 ? 4 : 3;
        return 0;
    }
    CTString sStocke;
    if (!__bGetTexte(U, L"MotPasse", &sStocke)) return 4;
    // Flags 3: case and non-spacing marks ignored.
    return STR_nCompareW(pszTxt(pszMotPasse), pszTxt(sStocke.pszGet()), 3) == 0 ? 0 : 3;
}

// pRes is emptied first, so a failure leaves no old text in it. Type 0 is answered from memory and
// works even for a login that is not in the file; the other types first require the user's record.
// An unhandled type returns true with an empty text.
bool CDataBaseGPUCompatible::vbRecupInfoUtilisateur(eGPW_TYPE nType, CTString* pRes, CXError* pclErreur) {
    if (!pRes) return false;
    *pRes = L"";
    if (nType == 0) return *pRes = pszTxt(m_sLogin.pszGet()), true;
    bool bTrouve = false;
    if (!__bChercheTexte(GPU_FIC_UTILISATEUR, L"Login", m_sLogin.pszGet(), &bTrouve) || !bTrouve) {
        _nCopieErreur(pclErreur);
        return false;
    }
    switch (nType) {
        case 1: return __bGetTexte(GPU_FIC_UTILISATEUR, L"Nom", pRes);
        case 2: return __bGetTexte(GPU_FIC_UTILISATEUR, L"Prenom", pRes);
        case 3:
            // The configuration name lies in another file, so the record for this login and
            // application must be made current there before the item is read.
            if (!_vbFiltreLoginApplication(nullptr, 0, nullptr)) return _nCopieErreur(pclErreur), false;
            return __bGetTexte(GPU_FIC_UTILISATEURCONFIGURATION, L"Configuration", pRes);
        case 999: return *pRes = pszTxt(m_sMotPasse.pszGet()), true;
        default: return true;
    }
}

// For a type other than 4, or with a null pnRes, the result just tells whether the user exists,
// and *pnRes is left as it was.
bool CDataBaseGPUCompatible::vbRecupInfoUtilisateur(eGPW_TYPE nType, int* pnRes, CXError* pclErreur) {
    bool bTrouve = false;
    if (!__bChercheTexte(GPU_FIC_UTILISATEUR, L"Login", m_sLogin.pszGet(), &bTrouve) || !bTrouve) {
        _nCopieErreur(pclErreur);
        return false;
    }
    if (nType != 4 || !pnRes) return true;
    return __bGetEntier(GPU_FIC_UTILISATEUR, L"Superviseur", pnRes);
}

// Makes current the user-configuration record that applies, looking for the current application
// first and the default one second. With records for "DEFAUT" and "Gestion", the application
// "Gestion" gets its own record and "Stock" gets the default. Callers read the record afterwards,
// so true also means it is in place. A null or empty first argument stands for the current login.
bool CDataBaseGPUCompatible::_vbFiltreLoginApplication(const wchar_t* pszUtilisateurOuGroupe, int, const wchar_t*) {
    INQContext* pc = m_clContexteNQ.piGetNQContext();
    if (!pc) return false;
    const eFichierGPU UC = GPU_FIC_UTILISATEURCONFIGURATION;
    const wchar_t* pszLogin = pszUtilisateurOuGroupe && *pszUtilisateurOuGroupe ? pszUtilisateurOuGroupe : m_sLogin.pszGet();
    // The record of the unique key Login_Application: the login's records
    // are walked along "Login" (one of them at most has the application).
    for (const wchar_t* pszApplication : {m_sApplication.pszGet(), pszDefaut()}) {
        bool bTrouve = false;
        // The search is repeated for the second application because the first walk has moved past
        // the login's records.
        if (!__bChercheTexte(UC, L"Login", pszLogin, &bTrouve)) return false;
        while (bTrouve) {
            CTString sLogin, sApplication;
            if (!__bGetTexte(UC, L"Login", &sLogin) || !__bGetTexte(UC, L"Application", &sApplication)) return false;
            // The walk follows the Login key, so the first record with another login ends this
            // user's records. Without this test the walk would go on into other users' settings.
            if (STR_nCompareW(pszTxt(sLogin.pszGet()), pszTxt(pszLogin), 3) != 0) break;
            if (STR_nCompareW(pszTxt(sApplication.pszGet()), pszTxt(pszApplication), 3) == 0) return true;
            if (!m_clContexteNQ.HLitSuivant(pszFichier(UC), pszRubrique(UC, L"Login"), nOPTIONS) ||
                m_clContexteNQ.HEnDehors(pszFichier(UC)))
                break;
        }
    }
    return false;
}

// ---- Additions ----

void CDataBaseGPUCompatible::_vAjouteUtilisateur(const wchar_t* pszLogin, const wchar_t* pszNom,
                                                 const wchar_t* pszPrenom) {
    if (!_bEnUsage() || !m_clContexteNQ.piGetNQContext()) return;
    const eFichierGPU U = GPU_FIC_UTILISATEUR, UC = GPU_FIC_UTILISATEURCONFIGURATION;
    bool bTrouve = false;
    if (__bChercheTexte(U, L"Login", pszLogin, &bTrouve) && bTrouve) return;
    m_clContexteNQ.HRAZ(pszFichier(U), L"*");
    __bSetTexte(U, L"Login", pszLogin);
    __bSetTexte(U, L"Nom", pszNom);
    __bSetTexte(U, L"Prenom", pszPrenom);
    __bSetTexte(U, L"MotPasse", L"");
    __bSetEntier(U, L"Superviseur", 0);
    __bSetEntier(U, L"MotPasseASaisir", 0);
    if (!m_clContexteNQ.HAjoute(pszFichier(U), nOPTIONS)) return;
    // The user's own configuration carries the login as its name.
    m_clContexteNQ.HRAZ(pszFichier(UC), L"*");
    __bSetTexte(UC, L"Login", pszLogin);
    __bSetTexte(UC, L"Configuration", pszLogin);
    __bSetTexte(UC, L"Application", pszAucun());
    m_clContexteNQ.HAjoute(pszFichier(UC), nOPTIONS);
}

// The date, time and address are stored as the texts received, with no check of their form. A
// failed write is not reported to the caller, so logging does not hold up a login.
void CDataBaseGPUCompatible::_vAjouteLogConnexion(const wchar_t* pszLogin, const wchar_t* pszProjet,
                                                  const wchar_t* pszDate, const wchar_t* pszHeure,
                                                  const wchar_t* pszAdresseIP) {
    if (!_bEnUsage() || !m_clContexteNQ.piGetNQContext()) return;
    const eFichierGPU L = GPU_FIC_LOGCONNEXION;
    m_clContexteNQ.HRAZ(pszFichier(L), L"*");
    __bSetTexte(L, L"Login", pszLogin);
    __bSetTexte(L, L"Application", pszProjet);
    __bSetTexte(L, L"DateConnexion", pszDate);
    __bSetTexte(L, L"HeureConnexion", pszHeure);
    __bSetTexte(L, L"AdresseIP", pszAdresseIP);
    m_clContexteNQ.HAjoute(pszFichier(L), nOPTIONS);
}

// Meant to follow vbInit, since the password it passes on is the member stored there. The
// application's context needs this because vbInit gives the password only to the store's own one.
// The first file refused stops the loop.
bool CDataBaseGPUCompatible::vbFixeMotPasse(INQContextExtended* piContexte, CXError* pclErreur) {
    if (!_bEnUsage() || !piContexte) return true;
    for (eFichierGPU e : g_tabOrdre)
        if (!piContexte->vbHPasse(pszFichier(e), m_sMotPasseFichier.pszGet() ? m_sMotPasseFichier.pszGet() : L"")) {
            _CopieErreurDe(piContexte, pclErreur);
            return false;
        }
    return true;
}

// ---- Rights enumeration ----

const wchar_t* CDataBaseGPUCompatible::pszRequeteDroits() {
    return bUS() ? L"GPWQUERYELEMENTCONFIG" : L"GPWREQCONFIGELEMENT";
}

// The inner join drops rights whose element is no longer in the element file. Each row carries
// just the state and the full element name, the two values that __bElementCourant reads.
bool CDataBaseGPUCompatible::__bInitRequeteConfigurationElement(const wchar_t* pszConfiguration) {
    const eFichierGPU CE = GPU_FIC_CONFIGURATIONELEMENT, E = GPU_FIC_ELEMENT;
    // The configuration and the window reach the query as values only; the
    // LIKE pattern is narrowed again by the exact prefix when rows are read
    // (a window name holding % or _ matches only itself).
    const std::wstring sTexte = std::wstring(L"SELECT CE.") + pszRubrique(CE, L"Etat") + L", CE." +
                                pszRubrique(CE, L"Element") + L" FROM " + pszFichier(CE) + L" CE INNER JOIN " +
                                pszFichier(E) + L" E ON CE." + pszRubrique(CE, L"Element") + L" = E." +
                                pszRubrique(E, L"Element") + L" WHERE CE." + pszRubrique(CE, L"Configuration") +
                                L" = {pConfiguration} AND CE." + pszRubrique(CE, L"Element") +
                                L" LIKE {pPrefixe}";
    CAny clConfiguration, clPrefixe;
    clConfiguration.SetPSTRX(pszTxt(pszConfiguration));
    // For the window "FEN_A" the pattern is "FEN_A.%", which covers "FEN_A.BTN_OK". It also
    // matches "FENXA.BTN_OK", since _ stands for any character; that row is discarded when it is
    // read.
    const std::wstring sPrefixe = std::wstring(pszTxt(m_sEnumFenetre.pszGet())) + L".%";
    clPrefixe.SetPSTRX(sPrefixe.c_str());
    // Both parameters are set before the query is executed, because their values are needed at
    // that moment.
    if (!m_clContexteNQ.HParametreRequete(pszRequeteDroits(), L"pConfiguration", &clConfiguration) ||
        !m_clContexteNQ.HParametreRequete(pszRequeteDroits(), L"pPrefixe", &clPrefixe) ||
        !m_clContexteNQ.HExecuteRequeteSQL(pszRequeteDroits(), nullptr, 0, sTexte.c_str())) {
        _nCopieErreur(&m_clErreur);
        return false;
    }
    m_clContexteNQ.bDeleteAssociation(pszRequeteDroits());
    return true;
}

// Starts at the query's current row and moves on past rows of other windows until one fits. It
// does not step past the row it returns: _vbEnumereDroit does that on its next call. False means
// either the end of the rows or a failed read.
bool CDataBaseGPUCompatible::__bElementCourant(const wchar_t** ppszElement, eGPW_ETAT* peEtat) {
    INQContext* pc = m_clContexteNQ.piGetNQContext();
    const eFichierGPU CE = GPU_FIC_CONFIGURATIONELEMENT;
    const std::wstring sPrefixe = std::wstring(pszTxt(m_sEnumFenetre.pszGet())) + L".";
    while (pc && !m_clContexteNQ.HEnDehors(pszRequeteDroits())) {
        CTString sElement;
        INQValeurRubrique* pi = pc->vpiGetValeurRubrique(pszRequeteDroits(), pszRubrique(CE, L"Element"));
        if (!pi) return false;
        CAny cl;
        const bool bLu = pi->vbGetValeur(&cl);
        pi->vRelease();
        CXYString<wchar_t> s;
        if (!bLu || cl.__nFillString(s, nullptr) != 0) return false;
        const std::wstring sNom = pszTxt(s.pszGet());
        // Only the rows of this window (the LIKE pattern's % and _ of a
        // window name are taken literally here).
        if (sNom.size() < sPrefixe.size() ||
            STR_nCompareW(sNom.substr(0, sPrefixe.size()).c_str(), sPrefixe.c_str(), 3) != 0) {
            if (!m_clContexteNQ.HLitSuivant(pszRequeteDroits(), nullptr, nOPTIONS)) return false;
            continue;
        }
        // "FEN_A.BTN_OK" gives "BTN_OK". The result is kept in a member because the caller
        // receives a pointer to it, which the next row will replace; a caller that wants to keep
        // the name must copy it.
        const size_t nPoint = sNom.find(L'.');
        m_sEnumElement = (nPoint == std::wstring::npos ? sNom : sNom.substr(nPoint + 1)).c_str();
        if (ppszElement) *ppszElement = m_sEnumElement.pszGet();
        INQValeurRubrique* piEtat = pc->vpiGetValeurRubrique(pszRequeteDroits(), pszRubrique(CE, L"Etat"));
        if (!piEtat) return false;
        CAny clEtat;
        const bool bEtat = piEtat->vbGetValeur(&clEtat);
        piEtat->vRelease();
        // The state as the engine gives it: an integer, or its text.
        int64_t n = 0;
        if (!bEtat) return false;
        // A result other than 0 means that there is no integer to take. The text must then be a
        // whole decimal number: "2" gives 2, while an empty text or "2x" is refused by the test on
        // pszFin.
        if (clEtat.nGetINT_64(&n) != 0) {
            CXYString<wchar_t> sEtat;
            if (clEtat.__nFillString(sEtat, nullptr) != 0 || !sEtat.pszGet()) return false;
            wchar_t* pszFin = nullptr;
            n = std::wcstoll(sEtat.pszGet(), &pszFin, 10);
            if (pszFin == sEtat.pszGet() || *pszFin) return false;
        }
        if (peEtat) *peEtat = static_cast<eGPW_ETAT>(n);
        // Counted after the whole row has been read. From then on the value is not 0, which tells
        // _vbEnumereDroit that the query is open.
        ++m_nPosEnum;
        return true;
    }
    return false;
}

// Gives one right per call. With m_nPosEnum at 0 it builds and runs the query; otherwise it reads
// the next row and ignores pszFenetre. The member must be back at 0 for a new enumeration to
// start.
bool CDataBaseGPUCompatible::_vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                                             const wchar_t*, int) {
    if (!m_clContexteNQ.piGetNQContext()) return false;
    if (m_nPosEnum != 0) {
        if (!m_clContexteNQ.HLitSuivant(pszRequeteDroits(), nullptr, nOPTIONS)) return false;
        return __bElementCourant(ppszElement, peEtat);
    }
    if (!pszFenetre || !*pszFenetre) return false;
    // A window name already held takes precedence over the argument, so the member has to be
    // emptied before another window can be enumerated.
    if (m_sEnumFenetre.pszGet() == nullptr || !*m_sEnumFenetre.pszGet()) m_sEnumFenetre = pszFenetre;
    const eFichierGPU UC = GPU_FIC_UTILISATEURCONFIGURATION;
    CTString sConfiguration;
    // Reads the current user-configuration record, so _vbFiltreLoginApplication must have
    // succeeded beforehand.
    if (!__bGetTexte(UC, L"Configuration", &sConfiguration)) return false;
    if (STR_nCompareW(pszTxt(sConfiguration.pszGet()), pszAucun(), 3) == 0) {
        // The user's own configuration: the one named after the login.
        if (!__bGetTexte(UC, L"Login", &sConfiguration) ||
            !__bSetTexte(UC, L"Configuration", sConfiguration.pszGet()))
            return false;
    }
    if (!__bInitRequeteConfigurationElement(sConfiguration.pszGet())) return false;
    if (!m_clContexteNQ.HLitPremier(pszRequeteDroits(), nullptr, nOPTIONS)) return false;
    return __bElementCourant(ppszElement, peEtat);
}

// ---- Structure update of the user-configurations file ----

namespace {

// A message of the module in the framework's language.
std::wstring sMessage(unsigned nMessage) {
    CTString s;
    // A message that cannot be loaded gives an empty string, so the dialogs below still appear,
    // without their text.
    if (!DLLRES_bLoadString(&gstMyModuleInfo2, nMessage, &s, CInformationModule::s_nGetLangueFramework())) return {};
    return pszTxt(s.pszGet());
}

}  // namespace

// Builds a path from a format holding two %s. Backslashes become slashes and trailing ones are
// removed, so "C:\Data\" gives "C:/Data", while a lone "/" is kept. An empty directory becomes
// ".". The file name is put in lower case. Both %s must be present, as replace throws when given a
// position that was not found.
std::wstring CDataBaseGPUCompatible::__sCheminUtilisateurConfiguration(const wchar_t* pszFormat) const {
    std::wstring sRep = pszTxt(m_sRepFichierCommun.pszGet());
    for (wchar_t& c : sRep)
        if (c == L'\\') c = L'/';
    while (sRep.size() > 1 && sRep.back() == L'/') sRep.pop_back();
    if (sRep.empty()) sRep = L".";
    std::wstring sNom = pszFichier(GPU_FIC_UTILISATEURCONFIGURATION);
    for (wchar_t& c : sNom) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    // The format's two %s: the directory, then the file name.
    std::wstring s = pszFormat;
    const size_t n1 = s.find(L"%s");
    s.replace(n1, 2, sRep);
    // The second search starts after the inserted directory, so a directory that itself contains
    // "%s" is not mistaken for the place of the file name.
    s.replace(s.find(L"%s", n1 + sRep.size()), 2, sNom);
    return s;
}

// Returns true when no update is called for. The older structure is recognised by one sign: a
// Login_Configuration key that does not accept duplicates. If the file cannot be described, the
// key is absent or its setting cannot be read, the answer is also true, so that a doubtful case
// does not lead to a conversion.
bool CDataBaseGPUCompatible::__bVerifStructureUtilisateurConfiguration() {
    const std::wstring sChemin = __sCheminUtilisateurConfiguration(sFORMAT_FIC);
    INQDataSourceDescription* pi =
        m_clContexteNQ.HDescriptionFichierPhysique(sChemin.c_str(), pszTxt(m_sMotPasseFichier.pszGet()));
    if (!pi) return true;
    const wchar_t* pszCle = pszRubrique(GPU_FIC_UTILISATEURCONFIGURATION, L"Login_Configuration");
    // The key is looked for first among the items, then among the composite keys, because a key
    // made of several items can be listed in the second place only.
    bool bTrouve = pi->vnGetRubrique(pszCle) >= 0;
    for (int i = 0; !bTrouve && i < pi->vnGetNbCleComposee(); ++i)
        bTrouve = STR_nCompareW(pszTxt(pi->vpszGetCleComposee(i)), pszCle, 1) == 0;
    int bDoublons = 1;
    const bool bAJour = !bTrouve || !m_clContexteNQ.HCleAvecDoublons(pi, pszCle, &bDoublons) || bDoublons != 0;
    pi->vRelease();
    return bAJour;
}

// Offers the conversion and repeats it for as long as the user asks to retry. It does nothing on a
// connection, where the file is not a local one to copy and replace. Refusing the first question
// leaves everything as it was.
void CDataBaseGPUCompatible::__LanceModifAutoUtilisateurConfiguration(HWND hWnd, INQContextExtended* piContexte) {
    if (!_bEnUsage() || m_bConnexion || !m_clContexteNQ.piGetNQContext()) return;
    if (__bVerifStructureUtilisateurConfiguration()) return;
    const std::wstring sTitre = sMessage(3311);
    if (MessageBox(hWnd, sMessage(3309).c_str(), sTitre.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Copied before the first attempt because vbInit assigns m_sMotPasseFichier during the
    // conversion, and the password is needed again for a retry and for the final reopening.
    const CTString sMotPasse = m_sMotPasseFichier;
    for (;;) {
        if (__bModifAutoUtilisateurConfiguration(piContexte, sMotPasse.pszGet())) {
            MessageBox(hWnd, sMessage(3312).c_str(), sTitre.c_str(), MB_OK);
            // The application's context knows the file again, in its
            // current structure.
            INQContextExtended* piPropre = static_cast<INQContextExtended*>(m_clContexteNQ.piGetNQContext());
            if (piContexte && piContexte != piPropre) {
                const wchar_t* pszUC = pszFichier(GPU_FIC_UTILISATEURCONFIGURATION);
                piContexte->vbHFerme(pszUC);
                piContexte->vbHOublieDescription(pszUC);
                if (vbInitAnalyse(piContexte, nullptr)) vbFixeMotPasse(piContexte, nullptr);
            }
            return;
        }
        // The failure and its reason; the old records are back in place.
        std::wstring sEchec = sMessage(3310);
        const wchar_t* pszRaison = m_clErreur.pszGetUserMessage();
        std::wstring sRaison = pszRaison && *pszRaison ? pszRaison : L"";
        if (sRaison.empty() && m_clErreur.nGetUserErrorCode() != 0) sRaison = std::to_wstring(m_clErreur.nGetUserErrorCode());
        // The reason goes in place of the %s if the message has one; a translation without it is
        // shown as it is.
        if (const size_t n = sEchec.find(L"%s"); n != std::wstring::npos) sEchec.replace(n, 2, sRaison);
        if (MessageBox(hWnd, sEchec.c_str(), sTitre.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) break;
    }
    // vbInit may already have fallen back to the older structure during the attempt, in which case
    // the store is ready. Otherwise the files may be closed, or open with the new description, so
    // they are closed and described again with the flag at 1.
    if (m_bInit && m_bAncienneStructure) return;
    // The store works on with the older structure.
    const CTString sRep = m_sRepFichier, sRepCommun = m_sRepFichierCommun;
    __FermeAnalyse();
    m_bAncienneStructure = 1;
    vbInit(piContexte, sRep.pszGet(), sRepCommun.pszGet(), sMotPasse.pszGet());
}

// Saves the file, removes it, lets vbInit create an empty one, then copies the records over. The
// order protects the data: the original is deleted only after the engine has copied it, and each
// failure after that tries to put the saved records back.
bool CDataBaseGPUCompatible::__bModifAutoUtilisateurConfiguration(INQContextExtended* piContexte,
                                                                  const wchar_t* pszMotPasse) {
    const eFichierGPU UC = GPU_FIC_UTILISATEURCONFIGURATION;
    const std::wstring sFic = __sCheminUtilisateurConfiguration(sFORMAT_FIC);
    const std::wstring sNdx = __sCheminUtilisateurConfiguration(sFORMAT_NDX);
    const std::wstring sFicOld = __sCheminUtilisateurConfiguration(sFORMAT_FIC_OLD);
    const std::wstring sNdxOld = __sCheminUtilisateurConfiguration(sFORMAT_NDX_OLD);
    const CTString sMotPasse = pszTxt(pszMotPasse);
    const CTString sRep = m_sRepFichier, sRepCommun = m_sRepFichierCommun;
    m_clErreur.RAZ();
    // The files must be closed and their descriptions dropped before the data file can be copied
    // and deleted. The flag then goes to 0 so that vbInit describes the current structure.
    __FermeAnalyse();
    m_bAncienneStructure = 0;
    // The index file when the engine keeps one apart from the data file
    // (this engine keeps its indexes with the records: there is none).
    const bool bIndex = CDiskFile::bExist(sNdx.c_str(), nullptr);
    // The argument orders differ: bCopy takes the destination first, whereas HCopieFichierDonnees
    // takes the source first. Swapping them would overwrite the good file with the saved one.
    if (bIndex && !CDiskFile::bCopy(sNdxOld.c_str(), sNdx.c_str(), &m_clErreur)) return false;
    // The data file is copied by the engine, records and all: a copy of the
    // file on disk alone may not hold them.
    if (!m_clContexteNQ.HCopieFichierDonnees(sFic.c_str(), sFicOld.c_str(), sMotPasse.pszGet())) {
        _nCopieErreur(&m_clErreur);
        return false;
    }
    // If the original cannot be deleted it is still in place, so the copies are redundant and are
    // removed.
    if (!CDiskFile::bForceDelete(sFic.c_str(), &m_clErreur)) {
        CDiskFile::bForceDelete(sFicOld.c_str(), nullptr);
        if (bIndex) CDiskFile::bForceDelete(sNdxOld.c_str(), nullptr);
        return false;
    }
    if (bIndex && !CDiskFile::bForceDelete(sNdx.c_str(), &m_clErreur)) {
        // The data file is already gone here, so its records are copied back. If that fails, the
        // saved data file is kept, as it then holds the only copy of the records, and just the
        // index copy is dropped.
        if (m_clContexteNQ.HCopieFichierDonnees(sFicOld.c_str(), sFic.c_str(), sMotPasse.pszGet())) {
            CDiskFile::bForceDelete(sFicOld.c_str(), nullptr);
            CDiskFile::bForceDelete(sNdxOld.c_str(), nullptr);
        } else {
            CDiskFile::bForceDelete(sNdxOld.c_str(), nullptr);
        }
        return false;
    }
    // An empty file in the current structure.
    if (!vbInit(piContexte, sRep.pszGet(), sRepCommun.pszGet(), sMotPasse.pszGet()) || m_bAncienneStructure)
        return __bRestaureUtilisateurConfiguration();
    const wchar_t* pszAlias =
        bUS() ? sNOMFIC_UTILISATEURCONFIGURATION_OLD_US : sNOMFIC_UTILISATEURCONFIGURATION_OLD_FR;
    // The saved file is opened under an alias of its own, so that both files can be in use at
    // once: the alias is read while the usual name is written.
    if (!m_clContexteNQ.HDeclareExterne(sFicOld.c_str(), pszAlias, sMotPasse.pszGet())) {
        _nCopieErreur(&m_clErreur);
        return __bRestaureUtilisateurConfiguration();
    }
    // Every record of the saved file added to the new one. A read that
    // fails is a failure too: ending there would leave records behind.
    const wchar_t* pszLogin = pszRubrique(UC, L"Login");
    // A read that returns false with error code 0 is accepted, as on an empty file or past the
    // last record; HEnDehors then ends the loop. A code other than 0 turns into a failure of the
    // whole copy.
    auto bLu = [&](bool b) { return b || _nCopieErreur(nullptr) == 0; };
    bool bOk = bLu(m_clContexteNQ.HLitPremier(pszAlias, pszLogin, nOPTIONS));
    while (bOk && !m_clContexteNQ.HEnDehors(pszAlias)) {
        bOk = m_clContexteNQ.HCopieEnreg(pszFichier(UC), pszAlias, nullptr, nullptr, 4096) &&
              m_clContexteNQ.HAjoute(pszFichier(UC), nOPTIONS) &&
              bLu(m_clContexteNQ.HLitSuivant(pszAlias, pszLogin, nOPTIONS));
    }
    // The reason is taken before the alias is closed, while the failed call is still the latest
    // one made on the context.
    if (!bOk) _nCopieErreur(&m_clErreur);
    m_clContexteNQ.HFerme(pszAlias);
    m_clContexteNQ.HAnnuleDeclaration(pszAlias);
    // The saved copies stay on disk after a success.
    return bOk || __bRestaureUtilisateurConfiguration();
}

// The result is false in all cases, so a failing step can return this call directly and still
// report its failure. m_clErreur is left alone, because it holds the reason shown to the user.
bool CDataBaseGPUCompatible::__bRestaureUtilisateurConfiguration() {
    const std::wstring sFic = __sCheminUtilisateurConfiguration(sFORMAT_FIC);
    const std::wstring sNdx = __sCheminUtilisateurConfiguration(sFORMAT_NDX);
    const std::wstring sFicOld = __sCheminUtilisateurConfiguration(sFORMAT_FIC_OLD);
    const std::wstring sNdxOld = __sCheminUtilisateurConfiguration(sFORMAT_NDX_OLD);
    // The new file may be open after vbInit, so it is closed before the saved records are written
    // back under the same name.
    m_clContexteNQ.HFerme(pszFichier(GPU_FIC_UTILISATEURCONFIGURATION));
    // An index copy exists only if there was a separate index file. It is deleted once it has been
    // copied back; if the copy fails it stays on disk.
    if (CDiskFile::bExist(sNdxOld.c_str(), nullptr) && CDiskFile::bCopy(sNdx.c_str(), sNdxOld.c_str(), nullptr))
        CDiskFile::bForceDelete(sNdxOld.c_str(), nullptr);
    // The saved file is deleted only once its records are back.
    if (m_clContexteNQ.HCopieFichierDonnees(sFicOld.c_str(), sFic.c_str(), pszTxt(m_sMotPasseFichier.pszGet())))
        CDiskFile::bForceDelete(sFicOld.c_str(), nullptr);
    return false;
}
