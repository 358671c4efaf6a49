/*
 * Runs the groupware of one project: it settles the data directories, creates and opens the user
 * store, logs users in and out, checks passwords and answers questions about element rights.
 * eLogin drives the sequence: declare the web record, choose directories, build and open the store
 * with __bInitBase, prepare it with bInitAnalyse, then verify the user. The user methods open the
 * store through __bCheckInit if needed and pass the work to it. In web page mode the connection
 * description travels between store and session record. The virtual machine, library shop and
 * language are static, hence shared by every CGroupware.
 */
#include "groupware/session/Groupware.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/abi/IApercuVM.h"
#include "base/abi/IContextePage.h"
#include "base/abi/IInterfaceOpenSSL.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/files/DiskFile.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstrConversion.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/records/SessionQSxGPU.h"
#include "groupware/store/DataBaseGPU.h"
#include "groupware/store/DataBaseGPUCompatible.h"

IVM* CGroupware::ms_piVM = nullptr;
ILibShop* CGroupware::ms_piLibShop = nullptr;
int CGroupware::ms_bVersionUS = 0;

namespace {

// Stored password layout: 16 salt bytes, then 64 bytes of derived key (the SHA-512 output size),
// 80 in all. Changing a size or the iteration count makes passwords already stored fail to verify,
// since the stored form does not record these values.
constexpr int kTAILLE_SEL = 16;
constexpr int kTAILLE_HACHE = 64;
constexpr int kTAILLE_STOCKEE = kTAILLE_SEL + kTAILLE_HACHE;
constexpr int kITERATIONS = 10000;

bool bVide(const wchar_t* psz) { return !psz || !*psz; }

// Builds the keys of m_setElements. towlower follows the current C locale, so an accented letter
// may fold differently under another one; DeclareElement and bDroitAccesSurElement must run under
// the same locale for their keys to meet.
std::wstring sMinuscules(const wchar_t* psz) {
    std::wstring s = psz ? psz : L"";
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

bool bCommencePar(const wchar_t* psz, const wchar_t* pszDebut) {
    return wcsncasecmp(psz, pszDebut, std::wcslen(pszDebut)) == 0;
}

// Case is ignored. The length test comes first because n - m is unsigned and would wrap for a
// short string, such as 2 - 4 when "Gp" is tested against "Gpw_".
bool bFinitPar(const CTString& s, const wchar_t* pszFin) {
    const size_t n = static_cast<size_t>(s.nTaille());
    const size_t m = std::wcslen(pszFin);
    return n >= m && wcscasecmp(s.pszGet() + (n - m), pszFin) == 0;
}

// The password as UTF-8 with its closing zero byte.
std::string sUTF8AvecZero(const wchar_t* psz) {
    // The zero byte belongs to the derived data: "abc" gives four bytes, and null or empty text
    // gives a single zero byte. Leaving it out would change every derived key.
    const CXYString<char> u = PCWSTR_To_UTF8(psz ? psz : L"");
    std::string s(u.pszGet(), static_cast<size_t>(u.nGetLength()));
    s += '\0';
    return s;
}

// Compares two stored forms without an early exit, so that the time taken
// says nothing of where they differ.
bool bEgalTempsConstant(const unsigned char* a, const unsigned char* b, int n) {
    unsigned char d = 0;
    for (int i = 0; i < n; ++i) d = static_cast<unsigned char>(d | (a[i] ^ b[i]));
    return d == 0;
}

// The cryptography service of the library shop, released with the holder.
class CServiceCrypto {
public:
    // Prefers the shop given to the groupware and falls back on the module's own. With no shop, or
    // a query that yields nothing, the holder converts to false, and callers must test that before
    // using the arrow.
    explicit CServiceCrypto(CXError* pclErreur) {
        ILibShop* piShop = CGroupware::ms_piLibShop ? CGroupware::ms_piLibShop : CInformationDLL::ms_piLibShop;
        if (piShop)
            m_pi = static_cast<IInterfaceOpenSSL*>(piShop->pQueryInterface(
                IInterfaceOpenSSL::kNUMERO, IInterfaceOpenSSL::kCOMPOSANTE, IInterfaceOpenSSL::kVERSION, 1,
                L"InterfaceOpenSSL", GPU_MODULE, pclErreur));
    }
    ~CServiceCrypto() {
        if (m_pi) m_pi->vRelease();
    }
    CServiceCrypto(const CServiceCrypto&) = delete;
    CServiceCrypto& operator=(const CServiceCrypto&) = delete;
    IInterfaceOpenSSL* operator->() const { return m_pi; }
    explicit operator bool() const { return m_pi != nullptr; }

private:
    IInterfaceOpenSSL* m_pi = nullptr;
};

// The groupware's own windows and system boxes, never rights-checked.
const wchar_t* const gapszFenetresGPU[] = {
    L"FEN_GPU_Principale", L"FEN_GPU_Login", L"WIN_GPU_Login", L"WIN_GPU_Main", L"FEN_GPU_Inscription",
    L"WIN_GPU_Registration", L"FEN_GPU_MotPasseExport", L"WIN_GPU_ExportPassword", L"KorvanDialogBox",
    L"KorvanMessageBox", L"TalmekMessageBoxAmbiance", L"TalmekOkAnnulerAmbiance", L"TalmekOuiNonAmbiance",
    L"FEN_GPU_KM_Inscription", L"WIN_GPU_KM_Registration", L"FEN_GPU_KM_Login", L"WIN_GPU_KM_Login",
    L"FI_GPU_KM_Info", L"IW_GPU_KM_Info", L"FI_GPU_KM_ModifMotPasse", L"IW_GPU_KM_ModifPassword",
    L"IW_GPU_KM_Registration", L"FI_GPU_KM_Inscription",
};

// Windows of the groupware whose rights are not enumerated: both
// languages, then French / English pairs.
const wchar_t* const gapszFenetresKVGPU[] = {
    L"KVGPU.FEN_GPU_Login", L"KVGPU.WIN_GPU_Login", L"KVGPU.FEN_GPU_Principale", L"KVGPU.WIN_GPU_Main",
    L"KVGPU.FEN_GPU_Inscription", L"KVGPU.WIN_GPU_Registration", L"KVGPU.FEN_GPU_MotPasseExport",
    L"KVGPU.WIN_GPU_ExportPassword",
};
struct SPaire {
    const wchar_t* pszFr;
    const wchar_t* pszEn;
};
const SPaire gastFenetresGPW[] = {
    {L"GPWLogin", L"GPWLogin"},
    {L"GPWMenuSuperviseur", L"GPWSupervisorMenu"},
    {L"GPWFicheConfiguration", L"GPWFormConfiguration"},
    {L"GPWFicheUtilisateur", L"GPWUserForm"},
    {L"GPWChoixConfiguration", L"GPWConfigurationChoice"},
    {L"GPWAssociationConfiguration", L"GPWAssociationConfiguration"},
    {L"GPWDetailConfiguration", L"GPWConfigurationDetails"},
    {L"GPWHistoriqueConnexion", L"GPWHistoriqueConnexion"},
};
const SPaire gastFormulairesTK[] = {
    {L"GPWLogin_TK", L"GPWLogin_TK"},
    {L"GPWFicheConfiguration_TK", L"GPWFormConfiguration_TK"},
    {L"GPWFicheUtilisateur_TK", L"GPWUserForm_TK"},
    {L"GPWChoixConfiguration_TK", L"GPWConfigurationChoice_TK"},
    {L"GPWAssociationConfiguration_TK", L"GPWAssociationConfiguration_TK"},
    {L"GPWDetailConfiguration_TK", L"GPWConfigurationDetails_TK"},
    {L"GPWHistoriqueConnexion_TK", L"GPWHistoriqueConnexion_TK"},
};
constexpr const wchar_t* kMENU_AIDE = L"FI_MenuHKorvanHelp";

}  // namespace

// ---- Construction ----

CGroupware::CGroupware() : m_eType(4), m_bSessionDefaut(1) {
    __DetecteLangue();
    CCompoGPU::s_bInitLEOk();
    ms_piLibShop = CInformationDLL::ms_piLibShop;
    m_pclBase = new CDataBaseGPU(nullptr);
}

// Takes ownership of pConfiguration, which the destructor deletes, so it must come from new. It is
// stored in the initialiser list because __DetecteLangue and __Init read the member.
CGroupware::CGroupware(IVM* piVM, ILibShop* piLibShop, const wchar_t* pszRepBase, const wchar_t* pszRepCommun,
                       const wchar_t* pszRepFichier, STGroupwareUtilisateur* pConfiguration)
    : m_pConfiguration(pConfiguration) {
    __DetecteLangue();
    __Init(piVM, piLibShop, pszRepBase, pszRepCommun, pszRepFichier, pConfiguration ? pConfiguration->eType : 0,
           pConfiguration ? pConfiguration->sMotPasseFichier.pszGet() : nullptr);
}

CGroupware::CGroupware(IVM* piVM, ILibShop* piLibShop, const wchar_t* pszRepBase, const wchar_t* pszRepCommun,
                       const wchar_t* pszRepFichier, eTYPEGROUPWARE eType, const wchar_t* pszMotPasseFichier) {
    __DetecteLangue();
    __Init(piVM, piLibShop, pszRepBase, pszRepCommun, pszRepFichier, eType, pszMotPasseFichier);
}

CGroupware::~CGroupware() {
    delete m_pConfiguration;
    // The record is reference counted and was handed to the page context as well, so it is
    // released rather than deleted.
    if (m_pclSession) m_pclSession->vRelease();
    delete m_pclBase;
}

// A language set in the configuration wins: 1 gives 0 and 2 gives 1. Value 0, or no configuration,
// leaves the choice to the framework language. The result is static, so building another
// CGroupware can change the names used by existing ones.
void CGroupware::__DetecteLangue() {
    if (m_pConfiguration && m_pConfiguration->nLangue != 0)
        ms_bVersionUS = m_pConfiguration->nLangue == 2;
    else
        ms_bVersionUS = CInformationModule::s_nGetLangueFramework() != 12;
}

void CGroupware::__Init(IVM* piVM, ILibShop* piLibShop, const wchar_t* pszRepBase, const wchar_t* pszRepCommun,
                        const wchar_t* pszRepFichier, eTYPEGROUPWARE eType, const wchar_t* pszMotPasseFichier) {
    m_eType = eType;
    m_sMotPasseFichier = pszMotPasseFichier;
    ms_piVM = piVM;
    ms_piLibShop = piLibShop;
    // Must precede __SetRepetoires, which picks its default path from this flag. Database server
    // mode or a given common directory fixes the directories, and this class does not create fixed
    // directories on disk.
    if ((m_pConfiguration && m_pConfiguration->nModeAcces == 2) || !bVide(pszRepCommun)) m_bRepertoiresFixes = 1;
    __SetRepetoires(pszRepCommun, pszRepFichier, pszRepBase);
    for (CTString* p : {&m_sRepFichierCommun, &m_sRepFichier}) {
        const long n = p->nTaille();
        if (n > 0 && p->cGetChar(n - 1) == L'\\') *p = CTString(p->pszGet(), n - 1);
    }
}

void CGroupware::SetUtilisateurModeTest(const wchar_t* pszLogin, const wchar_t* pszMotPasse) {
    if (!(CInformationDLL::ms_dwOptions & 1) || bVide(pszLogin) || !pszMotPasse) return;
    m_sLoginTest = pszLogin;
    m_sMotPasseTest = pszMotPasse;
}

// ---- Directories ----

void CGroupware::__SetRepetoires(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier,
                                 const wchar_t* pszRepBase) {
    // Called at construction and again from __bInitRep, so it must keep what it has no better
    // value for: with no argument, no base and directories not fixed, bDefaut stays false and
    // m_sRepFichier is left as it was. Without a configuration nothing is set.
    if (!m_pConfiguration) return;
    std::wstring sDefaut;
    bool bDefaut = false;
    if (m_bRepertoiresFixes) {
        sDefaut = std::wstring(L".\\Gpw_") + m_sNomProjet.pszGet();
        bDefaut = true;
    } else if (!bVide(pszRepBase)) {
        // With base C:\App and project Compta the default is C:\App\Gpw_Compta. While the project
        // name is still empty the path ends in Gpw_, and __bInitBase completes it.
        sDefaut = std::wstring(pszRepBase) + L"\\Gpw_" + m_sNomProjet.pszGet();
        bDefaut = true;
    }
    if (__bModeCompatible()) {
        if (!bVide(pszRepCommun))
            m_sRepFichierCommun = pszRepCommun;
        else if (bDefaut)
            m_sRepFichierCommun = sDefaut.c_str();
    }
    if (!bVide(pszRepFichier))
        m_sRepFichier = pszRepFichier;
    else if (bDefaut)
        m_sRepFichier = sDefaut.c_str();
    // Outside compatible mode both names mean one directory. The copy must come last, once
    // m_sRepFichier is settled, and pszRepCommun has no effect on the paths.
    if (!__bModeCompatible()) m_sRepFichierCommun = m_sRepFichier;
}

bool CGroupware::__bCreeRepertoires(CXError* pclErreur) {
    for (const CTString* p : {&m_sRepFichier, &m_sRepFichierCommun}) {
        if (p->nTaille() == 0 || CDiskFile::bIsADirectory(p->pszGet(), nullptr)) continue;
        if (!CDiskFile::bCreateDirectory(p->pszGet(), pclErreur)) return false;
    }
    return true;
}

bool CGroupware::__bInitRep(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier, CXError* pclErreur) {
    __SetRepetoires(pszRepCommun, pszRepFichier, nullptr);
    // Two cases succeed without touching the disk: fixed directories, and an LDAP mode that works
    // without files.
    if (m_bRepertoiresFixes) return true;
    if (m_pclBase && m_pclBase->m_nModeLDAP && !m_pclBase->m_bAvecFichier) return true;
    return __bCreeRepertoires(pclErreur);
}

const wchar_t* CGroupware::pszGetRepFichier() const {
    if (m_pclBase && m_pclBase->bConnexionAutreFournisseur()) return nullptr;
    return m_sRepFichier.pszGet();
}

const wchar_t* CGroupware::pszGetRepFichierCommun() const {
    if (m_pclBase && m_pclBase->bConnexionAutreFournisseur()) return nullptr;
    return m_sRepFichierCommun.pszGet();
}

void CGroupware::SetInfoLDAP(const wchar_t* pszServeur, int nPort, const wchar_t* pszBase, int nVersion,
                             int bAvecFichier, int nOption) {
    if (!m_pclBase) return;
    if (m_pConfiguration) {
        // Setting bit 0 by OR keeps the other LDAP bits. Writing the configuration too matters
        // because __bInitBase reads the LDAP settings from there and would otherwise apply the old
        // ones.
        m_pConfiguration->nLDAP |= 1;
        m_pConfiguration->sServeurLDAP = pszServeur;
        m_pConfiguration->nPortLDAP = nPort;
        m_pConfiguration->sBaseLDAP = pszBase;
        m_pConfiguration->nVersionLDAP = nVersion;
        m_pConfiguration->bAvecFichier = bAvecFichier;
        m_pConfiguration->nOptionsLDAP = nOption;
    }
    m_pclBase->SetInfoLDAP(pszServeur, nPort, pszBase, nVersion, bAvecFichier, nOption);
}

// ---- Store ----

bool CGroupware::__bInitBase(INQContextExtended* piContexte, int bComplet, CXError* pclErreur) {
    if (m_bBaseInitialisee) return true;
    if (m_eType == 0 || !m_pConfiguration) return false;
    if (bFinitPar(m_sRepFichier, L"Gpw_")) {
        // The common path is compared before m_sRepFichier changes; afterwards the two would
        // differ and the common path would keep its bare Gpw_ ending. For project Compta, .\Gpw_
        // becomes .\Gpw_Compta in both.
        if (wcscasecmp(m_sRepFichierCommun.pszGet(), m_sRepFichier.pszGet()) == 0)
            m_sRepFichierCommun = CTString(m_sRepFichierCommun.pszGet(), m_sNomProjet.pszGet(), nullptr);
        m_sRepFichier = CTString(m_sRepFichier.pszGet(), m_sNomProjet.pszGet(), nullptr);
    }
    if (!m_pclBase) {
        // The compatible mode: the older store over the groupware's own data files.
        if (__bModeCompatible())
            m_pclBase = new CDataBaseGPUCompatible(m_sNomProjet.pszGet());
        else
            m_pclBase = new CDataBaseGPU(m_sNomProjet.pszGet());
        // A store just created takes over the connection description kept in the web record. This
        // happens only at creation, so a store already in use is not overwritten by the record.
        // The list of fields must match the copy in the other direction below.
        if (m_pclSession) {
            CDataBase& b = *m_pclBase;
            const CSessionQSxGPU& s = *m_pclSession;
            b.m_bConnexion = s.m_bConnexion;
            b.m_sConnexion = s.m_sConnexion;
            b.m_sUtilisateurCnx = s.m_sUtilisateurCnx;
            b.m_sMotPasseCnx = s.m_sMotPasseCnx;
            b.m_sServeur = s.m_sServeur;
            b.m_sBase = s.m_sBase;
            b.m_sFournisseur = s.m_sFournisseur;
            b.m_nAcces = s.m_nAcces;
            b.m_sInfosEtendues = s.m_sInfosEtendues;
            b.m_nOptionsCnx = s.m_nOptionsCnx;
            b.m_nOptionsCnxSupp = s.m_nOptionsCnxSupp;
        }
    }
    m_pclBase->m_bLogConnexion = m_pConfiguration->bLogConnexion;
    m_pclBase->vSetAvecInscription(m_pConfiguration->bInscription);
    // A partial start stops here for types 4 and 5, with the store created but not opened.
    // m_bBaseInitialisee stays 0, so a later complete call runs through the rest.
    if (!bComplet && (m_eType == 4 || m_eType == 5)) return true;
    if (m_pConfiguration->nModeAcces == 2) {
        // The object's address makes the connection name differ between CGroupware objects alive
        // at the same time. The server text joins host and port: db and 4900 give db:4900.
        const std::wstring sNom = L"_GPU_Connexion_" + std::to_wstring(reinterpret_cast<uintptr_t>(this));
        const std::wstring sServeur =
            std::wstring(m_pConfiguration->sServeur.pszGet()) + L":" + std::to_wstring(m_pConfiguration->nPort);
        if (!bHOuvreNouvelleConnexion(piContexte, pclErreur, sNom.c_str(), m_pConfiguration->sUtilisateur.pszGet(),
                                      m_pConfiguration->sMotPasse.pszGet(), sServeur.c_str(),
                                      m_pConfiguration->sBase.pszGet(), GPU_FOURNISSEUR_CS, 3, L"CRYPTAGE = RAPIDE",
                                      0))
            return false;
    }
    m_pclBase->m_nModeLDAP = m_pConfiguration->nLDAP;
    m_pclBase->m_bAvecFichier = m_pConfiguration->bAvecFichier;
    m_pclBase->m_bModeIntegre = m_pConfiguration->bModeIntegre;
    if (m_pConfiguration->nLDAP & 1)
        SetInfoLDAP(m_pConfiguration->sServeurLDAP.pszGet(), m_pConfiguration->nPortLDAP,
                    m_pConfiguration->sBaseLDAP.pszGet(), m_pConfiguration->nVersionLDAP,
                    m_pConfiguration->bAvecFichier, m_pConfiguration->nOptionsLDAP);
    if (!m_bRepertoiresFixes && !(m_pclBase->m_nModeLDAP && !m_pclBase->m_bAvecFichier) &&
        !__bCreeRepertoires(pclErreur))
        return false;
    if (!m_pclBase->vbInit(piContexte, m_sRepFichier.pszGet(), m_sRepFichierCommun.pszGet(),
                           m_sMotPasseFichier.pszGet())) {
        if (pclErreur) pclErreur->Copy(m_pclBase->m_clErreur);
        return false;
    }
    if (m_pclSession) {
        CSessionQSxGPU& s = *m_pclSession;
        const CDataBase& b = *m_pclBase;
        s.m_bBaseInitialisee = 1;
        s.m_bConnexion = b.m_bConnexion;
        s.m_sConnexion = b.m_sConnexion;
        s.m_sUtilisateurCnx = b.m_sUtilisateurCnx;
        s.m_sMotPasseCnx = b.m_sMotPasseCnx;
        s.m_sServeur = b.m_sServeur;
        s.m_sBase = b.m_sBase;
        s.m_sFournisseur = b.m_sFournisseur;
        s.m_nAcces = b.m_nAcces;
        s.m_sInfosEtendues = b.m_sInfosEtendues;
        s.m_nOptionsCnx = b.m_nOptionsCnx;
        s.m_nOptionsCnxSupp = b.m_nOptionsCnxSupp;
    }
    // Set only after every step has succeeded. After a failure the store object stays, and the
    // next call repeats the settings and the opening on it without creating a second one.
    m_bBaseInitialisee = 1;
    return true;
}

// Opens the store if it is not open yet. It does not create one: with m_pclBase still null it
// answers false and leaves pclErreur untouched.
bool CGroupware::__bCheckInit(INQContextExtended* piContexte, CXError* pclErreur) {
    if (!m_pclBase) return false;
    if (m_pclBase->m_bInit) return true;
    if (m_pclBase->vbInit(piContexte, m_sRepFichier.pszGet(), m_sRepFichierCommun.pszGet(),
                          m_sMotPasseFichier.pszGet()))
        return true;
    if (pclErreur) pclErreur->Copy(m_pclBase->m_clErreur);
    return false;
}

int CGroupware::__eInitDataBase(const wchar_t* pszRepCommun, const wchar_t* pszRepFichier,
                                INQContextExtended* piContexte, CXError* pclErreur) {
    if (!m_pclBase) return GPW_LOGIN_ERREUR;
    if (m_pclBase->m_bInit) return GPW_LOGIN_OK;
    if (!__bInitRep(pszRepCommun, pszRepFichier, pclErreur)) return GPW_LOGIN_ERREUR;
    if (m_pclBase->vbInit(piContexte, m_sRepFichier.pszGet(), m_sRepFichierCommun.pszGet(),
                          m_sMotPasseFichier.pszGet()))
        return GPW_LOGIN_OK;
    if (pclErreur) pclErreur->Copy(m_pclBase->m_clErreur);
    return GPW_LOGIN_ERREUR;
}

bool CGroupware::bInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur) {
    if (m_eType == 0) return false;
    if (__eInitDataBase(nullptr, nullptr, piContexte, pclErreur) != GPW_LOGIN_OK) return false;
    const bool b = m_pclBase->vbInitAnalyse(piContexte, pclErreur);
    // This code is cleared and the work goes on, whatever vbInitAnalyse answered. The test reads
    // pclErreur, so with a null pointer a false answer always ends in failure.
    if (pclErreur && pclErreur->nGetUserErrorCode() == 70207)
        pclErreur->RAZ();
    else if (!b)
        return false;
    return m_pclBase->vbFixeMotPasse(piContexte, pclErreur);
}

bool CGroupware::bHOuvreConnexion(INQContextExtended* piContexte, const wchar_t* pszConnexion, CXError* pclErreur) {
    if ((m_eType != 4 && m_eType != 5) || !m_pclBase) return false;
    if (m_pclBase->m_bInit) return true;
    if (!m_bRepertoiresFixes) {
        // Fixing the directories first makes __bInitRep choose .\Gpw_ plus the project name and
        // skip creating anything on disk.
        m_bRepertoiresFixes = 1;
        if (!__bInitRep(nullptr, nullptr, pclErreur)) return false;
    }
    if (__bModeCompatible()) return true;
    return m_pclBase->bHOuvreConnexion(piContexte, pszConnexion);
}

bool CGroupware::bHOuvreNouvelleConnexion(INQContextExtended* piContexte, CXError* pclErreur,
                                          const wchar_t* pszConnexion, const wchar_t* pszUtilisateur,
                                          const wchar_t* pszMotPasse, const wchar_t* pszServeur,
                                          const wchar_t* pszBase, const wchar_t* pszFournisseur, _eHACCESS nAcces,
                                          const wchar_t* pszInfosEtendues, unsigned nOptions) {
    if (!m_pclBase) return false;
    if (m_pclBase->m_bInit) return true;
    if (!m_bRepertoiresFixes) {
        m_bRepertoiresFixes = 1;
        if (!__bInitRep(nullptr, nullptr, pclErreur)) return false;
    }
    if (m_pclBase->bHOuvreNouvelleConnexion(piContexte, m_sRepFichier.pszGet(), m_sRepFichierCommun.pszGet(),
                                            m_sMotPasseFichier.pszGet(), pszConnexion, pszUtilisateur, pszMotPasse,
                                            pszServeur, pszBase, pszFournisseur, nAcces, pszInfosEtendues, nOptions))
        return true;
    if (pclErreur) pclErreur->Copy(m_pclBase->m_clErreur);
    return false;
}

void CGroupware::SetBufferGPU(const wchar_t* pszPrefixe, CKVBufferMark& clBuffer) {
    if (m_pclBase) m_pclBase->vSetBufferGPU(pszPrefixe, clBuffer);
}

// ---- The web page mode ----

bool CGroupware::__bPagesWebPossibles() const {
    return GPU_bProduitWeb() && !(CInformationDLL::ms_dwOptions & 0x20000) && !__bModeCompatible();
}

bool CGroupware::bDeclareContexteQSP(CXError* pclErreur, int* pbContextePage) {
    // True means only that nothing prevents going on, even without a page context. The page mode
    // itself comes back through pbContextePage, reduced to its low byte, and stays 0 when there is
    // no page context.
    if (pbContextePage) *pbContextePage = 0;
    if (!m_pConfiguration) return false;
    if (!__bPagesWebPossibles()) return true;
    auto* piPage = ms_piVM ? static_cast<IContextePage*>(ms_piVM->piGetContextePage()) : nullptr;
    if (!piPage) return true;
    if (pbContextePage) *pbContextePage = piPage->vnModePage() & 0xFF;
    // One record per object: later calls find m_pclSession set and only report the mode. The local
    // error object gives the page context somewhere to write when the caller passed null.
    if (!m_pclSession) {
        m_pclSession = new CSessionQSxGPU();
        _CXErrorModule2 clErreur;
        piPage->vbDeclareElement(m_pclSession, pclErreur ? pclErreur : &clErreur);
    }
    return true;
}

bool CGroupware::bSupprimeContexteQSP(CXError* pclErreur, int* pbContextePage) {
    if (pbContextePage) *pbContextePage = 0;
    if (!m_pclSession || !__bPagesWebPossibles()) return true;
    auto* piPage = ms_piVM ? static_cast<IContextePage*>(ms_piVM->piGetContextePage()) : nullptr;
    if (!piPage) return true;
    if (pbContextePage) *pbContextePage = piPage->vnModePage() & 0xFF;
    _CXErrorModule2 clErreur;
    // The record is withdrawn while this object still holds its reference; releasing first could
    // destroy it before the page context has let go. Clearing the pointer lets a later
    // bDeclareContexteQSP create a fresh record.
    piPage->vbRetireElement(m_pclSession, pclErreur ? pclErreur : &clErreur, 0);
    m_pclSession->vRelease();
    m_pclSession = nullptr;
    return true;
}

// ---- Login ----

int CGroupware::eLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, HWND hWnd, const wchar_t* pszRepCommun,
                       const wchar_t* pszRepFichier, INQContextExtended* piContexte, int, int bSansVerification,
                       CXError* pclErreur) {
    if (m_eType == 0) return GPW_LOGIN_OK;
    if (!bDeclareContexteQSP(pclErreur)) return GPW_LOGIN_ERREUR;
    // The order matters: directories are settled before the store is opened over them, and
    // bInitAnalyse needs the store that __bInitBase created. The chain stops at the first failure,
    // which is also recorded as the last result.
    if (!__bInitRep(pszRepCommun, pszRepFichier, pclErreur) || !__bInitBase(piContexte, 1, pclErreur) ||
        !bInitAnalyse(piContexte, pclErreur)) {
        if (m_pclSession) m_pclSession->m_nDernierResultat = GPW_LOGIN_ERREUR;
        return GPW_LOGIN_ERREUR;
    }
    const CTString sLoginPrecedent = m_pclSession ? m_pclSession->m_sUtilisateur : CTString();
    m_bSuperviseur = 0;
    const int nCode = m_pclBase->eVerifLogin(pszLogin ? pszLogin : L"", pszMotPasse, bSansVerification, hWnd,
                                             piContexte, &m_bSuperviseur, pclErreur, sLoginPrecedent.pszGet());
    const bool bConnecte = nCode == GPW_LOGIN_OK || nCode == GPW_LOGIN_ADMINISTRATION;
    if (m_pclSession) {
        m_pclSession->m_nDernierResultat = nCode;
        if (bConnecte) {
            m_pclSession->m_sUtilisateur = pszLogin;
            // Held for this request only: the record never writes it.
            m_pclSession->m_sMotPasse = pszMotPasse;
            m_pclSession->m_bConnecte = 1;
            m_pclSession->m_bSuperviseur = m_bSuperviseur;
            // Null and empty differ: a null password sets m_bSansMotPasse to 1, an empty one sets
            // it to 0.
            m_pclSession->m_bSansMotPasse = pszMotPasse ? 0 : 1;
        }
    }
    if (bConnecte && !(GPU_bProduitWeb() && !(CInformationDLL::ms_dwOptions & 0x20000)))
        m_pclBase->vFaaSecuriteExport(pszLogin);
    return nCode;
}

void CGroupware::Logout(INQContextExtended* piContexte, CXError* pclErreur) {
    // Declaring first makes the record present in web page mode even if this object has not used
    // it yet, so the removal below has something to withdraw.
    if (m_eType == 0 || !bDeclareContexteQSP(pclErreur)) return;
    if (m_pclBase) m_pclBase->Logout();
    int bContextePage = 0;
    bSupprimeContexteQSP(pclErreur, &bContextePage);
    // Integrated mode goes on with a visitor session: the logout is followed at once by a login
    // under the visitor name of the current language, with an empty password. A nonzero page mode
    // leaves this out.
    if (m_pConfiguration && m_pConfiguration->bModeIntegre && !bContextePage)
        eLogin(ms_bVersionUS ? L"Visitor (not connected)" : L"Visiteur (non connecté)", L"", nullptr, nullptr,
               nullptr, piContexte, 0, 0, pclErreur);
}

// ---- Users ----

namespace {
// Answers true when the configuration is missing, so callers leave on true. They test it before
// __bCheckInit, which makes this error the one reported.
bool bSansConfiguration(const STGroupwareUtilisateur* p, CXError* pclErreur) {
    if (p) return false;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
    return true;
}
}  // namespace

bool CGroupware::bRecupInfoUtilisateur(eGPW_TYPE nType, CTString* pRes, INQContextExtended* piContexte,
                                       CXError* pclErreur) {
    if (bSansConfiguration(m_pConfiguration, pclErreur) || !__bCheckInit(piContexte, pclErreur)) return false;
    return m_pclBase->vbRecupInfoUtilisateur(nType, pRes, pclErreur);
}
bool CGroupware::bRecupInfoUtilisateur(eGPW_TYPE nType, int* pnRes, INQContextExtended* piContexte,
                                       CXError* pclErreur) {
    if (bSansConfiguration(m_pConfiguration, pclErreur) || !__bCheckInit(piContexte, pclErreur)) return false;
    return m_pclBase->vbRecupInfoUtilisateur(nType, pnRes, pclErreur);
}
bool CGroupware::bRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur* pUtilisateur,
                                       INQContextExtended* piContexte, CXError* pclErreur) {
    if (bSansConfiguration(m_pConfiguration, pclErreur) || !__bCheckInit(piContexte, pclErreur)) return false;
    return m_pclBase->vbRechercheUtilisateur(pszLogin, pUtilisateur, pclErreur);
}
int CGroupware::eVerifUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse, INQContextExtended* piContexte,
                                  CXError* pclErreur) {
    if (bSansConfiguration(m_pConfiguration, pclErreur) || !__bCheckInit(piContexte, pclErreur))
        return GPW_LOGIN_ERREUR;
    return m_pclBase->veVerifUtilisateur(pszLogin, pszMotPasse, pclErreur);
}
bool CGroupware::bAjouteOuModifieUtilisateur(int bAjoute, CKLUtilisateur* pUtilisateur,
                                             INQContextExtended* piContexte, CXError* pclErreur) {
    if (bSansConfiguration(m_pConfiguration, pclErreur) || !__bCheckInit(piContexte, pclErreur)) return false;
    return m_pclBase->vbAjouteOuModifieUtilisateur(bAjoute, pUtilisateur, pclErreur);
}
int CGroupware::nActiveUtilisateur(const wchar_t* pszCle, INQContextExtended* piContexte, CXError* pclErreur) {
    if (bSansConfiguration(m_pConfiguration, pclErreur) || !__bCheckInit(piContexte, pclErreur)) return 0;
    return m_pclBase->vnActiveUtilisateur(pszCle, pclErreur);
}
int CGroupware::nMotPasseOublie(const wchar_t* pszLogin, INQContextExtended* piContexte, CXError* pclErreur) {
    if (!__bCheckInit(piContexte, pclErreur)) return 0;
    return m_pclBase->vnMotPasseOublie(pszLogin, pclErreur);
}

// ---- Passwords ----

bool CGroupware::bCrypteMotDePasse(const wchar_t* pszMotPasse, CKLBIN* pSel, CKLBIN& bufResultat,
                                   CXError* pclErreur) const {
    // Produces the salt followed by the derived key. Without pSel it draws a new salt, so one
    // password gives a different result each time; with a stored form it reuses the first 16 bytes
    // and gives the same 80 bytes for the same password.
    CServiceCrypto crypto(pclErreur);
    if (!crypto) return false;
    const std::string sMotPasse = sUTF8AvecZero(pszMotPasse);
    unsigned char abySel[kTAILLE_SEL] = {};
    if (pSel) {
        if (pSel->nGetSize() < kTAILLE_SEL) return false;
        std::memcpy(abySel, pSel->pGetData(), kTAILLE_SEL);
    } else if (crypto->_vOpenSSL_RAND_bytes(abySel, kTAILLE_SEL) != 1) {
        // A failed draw would leave a salt every failed draw shares.
        if (pclErreur) pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, 28165);
        return false;
    }
    unsigned char abyResultat[kTAILLE_STOCKEE];
    std::memcpy(abyResultat, abySel, kTAILLE_SEL);
    const EVP_MD* pDigest = crypto->_vOpenSSL_EVP_sha512();
    // The 64 derived bytes go in after the salt, at offset 16. bufResultat is assigned only on
    // success, so the caller's buffer keeps its value on failure.
    if (!pDigest || crypto->_vOpenSSL_PKCS5_PBKDF2_HMAC(sMotPasse.data(), static_cast<int>(sMotPasse.size()), abySel,
                                                         kTAILLE_SEL, kITERATIONS, pDigest, kTAILLE_HACHE,
                                                         abyResultat + kTAILLE_SEL) != 1) {
        if (pclErreur) pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, 28162);
        return false;
    }
    bufResultat = CKLBIN(abyResultat, kTAILLE_STOCKEE);
    return true;
}

bool CGroupware::bVerifMotPasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CXError* pclErreur,
                                CKLBIN* pStocke) const {
    if (m_pConfiguration) {
        // Compatible mode is always refused here. With LDAP on, only a supervisor login on a store
        // that uses files goes on to the password check; other users are refused.
        if (m_pConfiguration->bModeCompatible) return false;
        if (m_pConfiguration->nLDAP && !(m_pConfiguration->bAvecFichier && GPU_bEstSuperviseur(pszLogin)))
            return false;
    }
    if (!m_pclBase) return false;
    CKLBIN clStocke;
    if (pStocke) {
        clStocke = *pStocke;
    } else {
        _CXErrorModule2 clLocal;
        // False from vbMotDePasseCrypte can mean not encrypted or failed, so the error object
        // decides between them. One is therefore needed even for a null pclErreur, and an error
        // already present on entry ends the check too.
        CXError* pE = pclErreur ? pclErreur : &clLocal;
        const bool bCrypte = m_pclBase->vbMotDePasseCrypte(pE);
        if (pE->bEstErreur()) return false;
        CXYString<wchar_t> sTexte;
        if (!m_pclBase->vbGetMotPasse(pszLogin, bCrypte, sTexte, clStocke, pE)) return false;
        if (!bCrypte) {
            // Stored as typed: same characters, case counts; an empty stored
            // password matches nothing.
            if (sTexte.pszGet()[0] == 0) return false;
            return std::wcscmp(sTexte.pszGet(), pszMotPasse ? pszMotPasse : L"") == 0;
        }
    }
    // Needed before the comparison, which reads 80 bytes from each side; a stored form of 79 or 81
    // bytes is refused. The test covers a form passed in pStocke as well.
    if (clStocke.nGetSize() != kTAILLE_STOCKEE) return false;
    CKLBIN clCalcule;
    if (!bCrypteMotDePasse(pszMotPasse, &clStocke, clCalcule, pclErreur)) return false;
    return bEgalTempsConstant(clCalcule.pGetData(), clStocke.pGetData(), kTAILLE_STOCKEE);
}

bool CGroupware::bMotDePasseCrypte(eGPW_MOTSDEPASSECRYPTES eGenre, CXError* pclErreur) const {
    if (m_bSessionDefaut) return true;
    if (m_pConfiguration) {
        if (m_pConfiguration->bModeCompatible) return false;
        // The project kind is answered from the configuration without a store. Other kinds, or no
        // configuration, ask the store, and without one the answer is false.
        if (eGenre == GPW_MDP_PROJET) return m_pConfiguration->bMotsDePasseCryptes != 0;
    }
    return m_pclBase && m_pclBase->vbMotDePasseCrypte(pclErreur);
}

// ---- Elements and rights ----

bool CGroupware::bEnumereElement(const wchar_t* pszElement, const wchar_t*, unsigned) const {
    // False keeps the groupware's own windows and pages out of the rights. Window names must match
    // whole, ignoring case; pages match by prefix, so PAGE_GPU_Login is out and PAGE_Client is in.
    const wchar_t* psz = pszElement ? pszElement : L"";
    for (const wchar_t* pszFen : gapszFenetresGPU)
        if (wcscasecmp(psz, pszFen) == 0) return false;
    for (const wchar_t* pszDebut : {L"PAGE_GPU_", L"PAGETPL_GPU_", L"PAGEMOD_GPU_"})
        if (bCommencePar(psz, pszDebut)) return false;
    return true;
}

void CGroupware::__GetNomCompletElement(CXYString<wchar_t>* pNom, const wchar_t* pszElement,
                                        const wchar_t* pszFenetre) {
    if (!pNom) return;
    // The full name has the form window.element, as in FEN_Client.SAI_Nom; without a window it is
    // the element alone. Declaring and checking both build their names here so that their keys
    // agree.
    if (!bVide(pszFenetre))
        *pNom = CXYString<wchar_t>((std::wstring(pszFenetre) + L"." + (pszElement ? pszElement : L"")).c_str());
    else
        *pNom = CXYString<wchar_t>(pszElement ? pszElement : L"");
}

void CGroupware::DeclareElement(const wchar_t* pszElement, const wchar_t* pszFenetre) {
    if (!bEnumereElement(pszElement, pszFenetre, 0)) return;
    CXYString<wchar_t> s;
    __GetNomCompletElement(&s, pszElement, pszFenetre);
    // Lower case makes the later lookup ignore case: the key is fen_client.sai_nom. Declaring the
    // same element again does not change the answers.
    m_setElements.insert(sMinuscules(s.pszGet()));
}

bool CGroupware::__bEstFenPRN(const wchar_t* pszElement) const {
    if (!ms_piVM) return false;
    auto* piApercu = static_cast<IApercuVM*>(ms_piVM->piGetApercu(0));
    return piApercu && piApercu->vbEstFenetreApercu(pszElement);
}

// Grants access by default and asks the store only in the last line. An element that was not
// declared is granted, so DeclareElement must have run before its rights can apply.
bool CGroupware::bDroitAccesSurElement(const wchar_t* pszElement, const wchar_t* pszFenetre,
                                       const wchar_t* pszUtilisateurOuGroupe, int bGroupe) const {
    if (m_bAdministrationAffichee) return true;
    if (__bEstFenPRN(pszElement)) return true;
    if (!m_pclBase || !m_pclBase->m_bInit || !m_pConfiguration || !m_pConfiguration->bAvecFichier) return true;
    CXYString<wchar_t> s;
    __GetNomCompletElement(&s, pszElement, pszFenetre);
    if (!m_setElements.count(sMinuscules(s.pszGet()))) return true;
    return m_pclBase->vbDroitAccesSurElement(s.pszGet(), pszFenetre, pszUtilisateurOuGroupe, bGroupe);
}

// The text is kept in m_sNomOption because the caller receives a bare pointer, which must not be
// used after the next call replaces the text. For n = 3 the name ends in _3.
const wchar_t* CGroupware::__clGetNomOption(int n) {
    CTString sTexte;
    DLLRES_bLoadString(&gstMyModuleInfo2, GPUMSG_NOM_OPTION, &sTexte, 0);
    const std::wstring s = std::wstring(L"MENU_KorvanHelp.") + sTexte.pszGet() + L"_" + std::to_wstring(n);
    m_sNomOption = s.c_str();
    return m_sNomOption.pszGet();
}

// Works as an enumerator with state: the first call names the window, and the following calls pass
// null or empty to get the next entry. Naming another window resets m_nPosOption, so two
// enumerations on one object cannot be interleaved.
bool CGroupware::bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                               const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe, int bGroupe) {
    if (m_eType == 0) return false;
    const bool bUS = ms_bVersionUS != 0;
    if (!bVide(pszFenetre)) {
        m_nPosOption = 0;
        if (GPU_bProduitWeb()) {
            for (const SPaire& p : gastFormulairesTK)
                if (wcscasecmp(pszFenetre, bUS ? p.pszEn : p.pszFr) == 0) return false;
        } else {
            for (const wchar_t* psz : gapszFenetresKVGPU)
                if (wcscasecmp(pszFenetre, psz) == 0) return false;
            for (const SPaire& p : gastFenetresGPW)
                if (wcscasecmp(pszFenetre, bUS ? p.pszEn : p.pszFr) == 0) return false;
            m_bMenuAide = wcscasecmp(pszFenetre, kMENU_AIDE) == 0;
        }
    } else {
        ++m_nPosOption;
    }
    // For the help menu and a user who is not supervisor, four entries are answered here with
    // access: positions 0 to 3 give names ending in _3, _4, _5 and _6. The store is not asked on
    // these calls.
    if (m_bMenuAide && m_nPosOption >= 0 && m_nPosOption <= 3 && !m_bSuperviseur) {
        if (ppszElement) *ppszElement = __clGetNomOption(m_nPosOption + 3);
        if (peEtat) *peEtat = GPW_ETAT_ACCES;
        return true;
    }
    if (!m_pclBase) return false;
    // The store was not given the window name while those four entries were served, so the fifth
    // call passes it explicitly. Later calls hand over the caller's empty window, as for any
    // enumeration being continued.
    if (m_bMenuAide && m_nPosOption == 4)
        return m_pclBase->bEnumereDroit(ppszElement, peEtat, kMENU_AIDE, nullptr, pszUtilisateurOuGroupe, bGroupe);
    return m_pclBase->bEnumereDroit(ppszElement, peEtat, pszFenetre, pszConfiguration, pszUtilisateurOuGroupe,
                                    bGroupe);
}
