#include "replication/universal/RplSynchro.h"

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "base/abi/IParametreExecution.h"
#include "base/codecs/CryptRC5.h"
#include "base/codecs/UUEncode.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/strings/Tstring.h"
#include "base/text/STRLocale.h"
#include "base/files/EltProjetFile.h"
#include "base/files/MemoryStream.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "replication/baselib/ManipINI.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/EffaceTexte.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/serveur/RplSrvConnexion.h"

namespace {

constexpr int nTOURS_RC5 = 16;
constexpr size_t nOCTETS_MAX = 4 * 1024;  // what the reader keeps of a decoded password

bool bMemeNom(const wchar_t* a, const wchar_t* b) { return STR_nCompareW(a ? a : L"", b ? b : L"", 3u) == 0; }

void Chiffreur(CCryptRC5& clRC5, IParametreExecution* piParametres) {
    const wchar_t* pszCle = piParametres ? piParametres->pszGetCleCryptage() : nullptr;
    clRC5.bSetPassword(pszCle ? pszCle : L"");
}

// A key of the section: the format holds one "%d", the entry's number.
CTString sCle(const wchar_t* pszFormat, int n) {
    wchar_t sz[64];
    swprintf(sz, 64, pszFormat, n);
    return CTString(sz);
}

}  // namespace

void CRplSynchro::__s_Crypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres) {
    size_t n = pszTexte ? wcslen(pszTexte) : 0;
    if (n > size_t(nMAX_MOT_DE_PASSE)) n = size_t(nMAX_MOT_DE_PASSE);
    std::vector<uint8_t> octets(4 * n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(pszTexte[i]);
        for (int k = 0; k < 4; ++k) octets[4 * i + size_t(k)] = uint8_t(c >> (8 * k));
    }
    CCryptRC5 clRC5(nTOURS_RC5);
    Chiffreur(clRC5, piParametres);
    clRC5.Crypt(octets.data(), static_cast<int>(octets.size()), nullptr);
    const int nCar = CUUEncode::nEncode(octets.data(), static_cast<int>(octets.size()), 20, nullptr);
    std::vector<wchar_t> texte(size_t(nCar > 0 ? nCar : 0) + 1, L'\0');
    if (nCar > 0) CUUEncode::nEncode(octets.data(), static_cast<int>(octets.size()), 20, texte.data());
    sSortie = texte.data();
    if (!octets.empty()) std::memset(octets.data(), 0, octets.size());
}

void CRplSynchro::__s_Decrypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres) {
    sSortie.Vide();
    const int nOctets = CUUEncode::nDecode(pszTexte, nullptr);
    if (nOctets <= 0) return;
    std::vector<uint8_t> octets(static_cast<size_t>(nOctets));
    CUUEncode::nDecode(pszTexte, octets.data());
    if (octets.size() > nOCTETS_MAX) octets.resize(nOCTETS_MAX);
    CCryptRC5 clRC5(nTOURS_RC5);
    Chiffreur(clRC5, piParametres);
    clRC5.Uncrypt(octets.data(), static_cast<int>(octets.size()), nullptr);
    std::wstring s;
    for (size_t i = 0; i + 4 <= octets.size(); i += 4) {
        const uint32_t c = uint32_t(octets[i]) | uint32_t(octets[i + 1]) << 8 | uint32_t(octets[i + 2]) << 16 |
                           uint32_t(octets[i + 3]) << 24;
        if (c == 0) break;
        s.push_back(static_cast<wchar_t>(c));
    }
    sSortie = s.c_str();
    if (!octets.empty()) std::memset(octets.data(), 0, octets.size());
    std::fill(s.begin(), s.end(), L'\0');
}

void CRplSynchro::__PrepareFiltresExecution() {
    for (int i = 0; i < m_tabFichiers.nGetNb(); ++i) {
        CRplAccesFichier& a = m_tabFichiers.pclGet(i)->m_clAccesMaitre;
        if (a.m_sFiltre.nTaille() == 0) continue;
        a.m_sFiltreExecution = a.m_sFiltre;
        for (int k = 0; k < m_tabParametres.nGetNb(); ++k) {
            const CRplParametre* p = m_tabParametres.pclGet(k);
            a.m_sFiltreExecution.RemplaceI(p->m_sMarqueur.pszGet(), p->m_sValeur.pszGet());
        }
    }
}

void CRplSynchro::__AjouteConnexionYQ(CManipINI& ini, IParametreExecution* piParametres) {
    const wchar_t* S = RPL_SECTION_CONNEXION_MAITRE;
    int n = ini.nLitValeur(S, L"NBCX", 0);
    for (int i = 0; i < m_tabConnexions.nGetNb(); ++i) {
        const CRplConnexion* c = m_tabConnexions.pclGet(i);
        bool bPresente = false;
        for (int k = 1; k <= n && !bPresente; ++k)
            bPresente = bMemeNom(ini.pszLitValeur(S, sCle(L"NOM_%d", k).pszGet(), L""), c->m_sNom.pszGet());
        if (bPresente) continue;
        CTString sMotDePasse;
        __s_Crypte(c->m_sMotDePasse.pszGet(), sMotDePasse, piParametres);
        ++n;
        auto Ajoute = [&](const wchar_t* pszFormat, const CTString& sValeur) {
            ini.AjouteCle(S, sCle(pszFormat, n).pszGet(), sValeur.pszGet());
        };
        Ajoute(L"NOM_%d", c->m_sNom);
        Ajoute(L"BASE_%d", c->m_sProvider);
        const wchar_t* pszProvider = c->m_sProvider.pszGet();
        if (wcscmp(pszProvider, RPL_PROVIDER_NQ7) == 0) continue;
        if (wcscmp(pszProvider, RPL_PROVIDER_CS) == 0) {
            Ajoute(L"ADRESSE_%d", c->m_sAdresse);
            Ajoute(L"PORT_%d", c->m_sPort);
            Ajoute(L"DATABASE_%d", c->m_sBase);
        } else {
            Ajoute(L"ADRESSE_%d", c->m_sServeur);
        }
        Ajoute(L"LOGIN_%d", c->m_sUtilisateur);
        Ajoute(L"PWD_%d", sMotDePasse);
        Ajoute(L"INFOEXT_%d", c->m_sInfoEtendue);
    }
    CTString sNombre;
    sNombre.SetI4(n);
    ini.ModifieCle(S, L"NBCX", sNombre.pszGet());
}

void CRplSynchro::__SupprimeFichierYQ(CManipINI& ini) {
    const wchar_t* S = RPL_SECTION_CONNEXION_MAITRE;
    const int n = ini.nLitValeur(S, L"NBFILE", 0);
    for (int k = 1; k <= n; ++k) {
        const CTString sNom = sCle(L"FILE_%d_NAME", k);
        if (CRplTableauFichier::__s_nChercheFichier(m_tabFichiers, ini.pszLitValeur(S, sNom.pszGet(), L"")) < 0)
            ini.ModifieCle(S, sNom.pszGet(), L"");
    }
}

bool CRplSynchro::__bAjouteFichierYQ(CManipINI& ini, IParametreExecution* piParametres, CXError* pclErreur) {
    const wchar_t* S = RPL_SECTION_CONNEXION_MAITRE;
    int n = ini.nLitValeur(S, L"NBFILE", 0);
    bool bOk = true;
    for (int i = 0; i < m_tabFichiers.nGetNb() && bOk; ++i) {
        CRplFichier* f = m_tabFichiers.pclGet(i);
        CTString sMotDePasse;
        __s_Crypte(f->m_clAccesMaitre.m_sMotDePasse.pszGet(), sMotDePasse, piParametres);
        int nPresente = 0;
        for (int k = 1; k <= n && !nPresente; ++k)
            if (bMemeNom(ini.pszLitValeur(S, sCle(L"FILE_%d_NAME", k).pszGet(), L""), f->m_sNomLogique.pszGet()))
                nPresente = k;
        if (nPresente) {
            ini.AjouteCle(S, sCle(L"FILE_%d_PWD", nPresente).pszGet(), sMotDePasse.pszGet());
            continue;
        }
        ++n;
        wchar_t szRepertoire[261] = L"";
        wchar_t szFichier[261] = L"";
        CDiskFile::__SplitPath(
            f->m_clAccesMaitre.pszGetNomPhysiqueExecution(f->m_sNomLogique.pszGet(), m_sRepertoire.pszGet()),
            szRepertoire, szFichier);
        ini.AjouteCle(S, sCle(L"FILE_%d_NAME", n).pszGet(), f->m_sNomLogique.pszGet());
        if (f->m_clAccesMaitre.m_pclConnexion)
            ini.AjouteCle(S, sCle(L"FILE_%d_CNX", n).pszGet(), f->m_clAccesMaitre.m_pclConnexion->m_sNom.pszGet());
        ini.AjouteCle(S, sCle(L"FILE_%d_PATH", n).pszGet(), szRepertoire);
        ini.AjouteCle(S, sCle(L"FILE_%d_FIC", n).pszGet(), szFichier);
        ini.AjouteCle(S, sCle(L"FILE_%d_PWD", n).pszGet(), sMotDePasse.pszGet());
        if (!f->m_clAccesMaitre.m_pclConnexion && szRepertoire[0] == 0) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo18, 180056, f->m_sNomLogique.pszGet());
            bOk = false;
        }
    }
    CTString sNombre;
    sNombre.SetI4(n);
    ini.ModifieCle(S, L"NBFILE", sNombre.pszGet());
    return bOk;
}

// ---- The engine ----

namespace {

constexpr const wchar_t* RPL_SECTION_OUVERTURE = L"RPL_1";
constexpr const wchar_t* RPL_SECTION_ABONNE = L"RAData";
constexpr int nTEXTE_RPL_1 = 261;  // texts of at most 260 characters

bool bEstFichier(const CTString& s) {
    std::error_code ec;
    return s.nTaille() > 0 && std::filesystem::is_regular_file(std::filesystem::path(s.pszGet()), ec);
}

bool bSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }

// The directory part of a path, its separator kept; empty without one.
CTString sRepertoireDe(const wchar_t* pszChemin) {
    const std::wstring s = pszChemin ? pszChemin : L"";
    size_t n = s.size();
    while (n > 0 && !bSeparateur(s[n - 1])) --n;
    return CTString(s.substr(0, n).c_str());
}

// The file name of a path without its directory and its extension.
CTString sNomSansExtension(const wchar_t* pszChemin) {
    std::wstring s = pszChemin ? pszChemin : L"";
    size_t n = s.size();
    while (n > 0 && !bSeparateur(s[n - 1])) --n;
    s = s.substr(n);
    const size_t nPoint = s.rfind(L'.');
    if (nPoint != std::wstring::npos) s.resize(nPoint);
    return CTString(s.c_str());
}

CTString sAvecSeparateur(const wchar_t* pszRepertoire) {
    CTString s(pszRepertoire ? pszRepertoire : L"");
    if (s.nTaille() > 0 && !bSeparateur(s.pszGet()[s.nTaille() - 1])) s.Add(L"/");
    return s;
}

// The path with its extension (after the last dot of the file name)
// replaced.
CTString sChangeExtension(const CTString& sChemin, const wchar_t* pszExtension) {
    std::wstring s = sChemin.pszGet();
    size_t nNom = s.size();
    while (nNom > 0 && !bSeparateur(s[nNom - 1])) --nNom;
    const size_t nPoint = s.rfind(L'.');
    if (nPoint != std::wstring::npos && nPoint >= nNom) s.resize(nPoint);
    s += L'.';
    s += pszExtension;
    return CTString(s.c_str());
}

int nChiffreHexa(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// Part 1 of a description file's image, read over a memory stream.
bool bLitPartie1(const void* pOctets, uint32_t nTaille, CKVBufferMark& clPartie) {
    if (!pOctets || nTaille == 0) return false;
    std::vector<uint8_t> tab(static_cast<const uint8_t*>(pOctets), static_cast<const uint8_t*>(pOctets) + nTaille);
    auto* piFlux = new CMemoryStream();  // counted from 0: freed by its last release
    piFlux->AddRef();
    piFlux->bAssociate(tab.data(), nTaille);
    bool b = piFlux->bOpen(nullptr, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                           IXStream::eFLAG_NONE, nullptr);
    if (b) {
        CEltProjetFile f(piFlux, CRplDescSynchro::nID_FICHIER_DESCRIPTION);
        b = f.bReadHeader(0) && f.nGetNbPartie() >= 2 && f.bGetPartie(1, &clPartie);
    }
    piFlux->dwRelease();
    if (b) clPartie.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    return b;
}

}  // namespace

CRplSynchro::CRplSynchro(CComposanteRPL* pclComposante, const wchar_t* pszNomLogique)
    : CRplDescSynchro(pszNomLogique), m_pclComposante(pclComposante) {}

CRplSynchro::~CRplSynchro() {
    if (m_nOrigine != 0 && m_pclComposante) m_pclComposante->Release();
}

void CRplSynchro::InitAutonome() {
    if (m_nOrigine == 0 && !m_pclComposante) m_pclComposante = new CComposanteRPL();
    m_nOrigine = 1;
}

void CRplSynchro::Release() { delete this; }

CRplSrvConnexion& CRplSynchro::clGetServeur() {
    if (!m_pclServeur) m_pclServeur = std::make_unique<CRplSrvConnexion>();
    return *m_pclServeur;
}

CXError* CRplSynchro::__pclErreurModule() const { return m_pclComposante ? m_pclComposante->pclGetError() : nullptr; }

void CRplSynchro::__CopieErreur(CXError* pclErreur) const {
    CXError* pclModule = __pclErreurModule();
    if (pclErreur && pclModule && pclErreur != pclModule) pclErreur->Copy(pclModule);
}

bool CRplSynchro::__bNonDisponible(const wchar_t* pszOperation, CXError* pclErreur) {
    if (m_pclComposante) m_pclComposante->SetErreurPourReplication(nullptr, RPLERR_NON_DISPONIBLE, pszOperation);
    __CopieErreur(pclErreur);
    return false;
}

// ---- Paths ----

void CRplSynchro::SetRepertoireTravail(const wchar_t* pszRepertoire) {
    m_sRepertoireTravail = sAvecSeparateur(pszRepertoire);
    m_sRepertoireReplica = m_sRepertoireTravail;
    if (m_nOrigine != 1) {
        m_sRepertoireReplica.Add(m_sNomLogique.pszGet());
        m_sRepertoireReplica.Add(L"/");
    }
    m_sCheminParametres = m_sRepertoireReplica;
    m_sCheminParametres.Add(m_sNomLogique.pszGet());
    m_sCheminMaitre = m_sCheminParametres;
    m_sCheminAbonne = m_sCheminParametres;
    m_sCheminParametres.Add(L".rpp");
    m_sCheminMaitre.Add(L".rpm");
    m_sCheminAbonne.Add(L".rpl");
}

bool CRplSynchro::__bVerifieRPM() const { return bEstFichier(m_sCheminMaitre); }

bool CRplSynchro::__bVerifieRPL() {
    if (!bEstFichier(m_sCheminAbonne)) return false;
    const int64_t llRA2RM = _llGetValFromFile(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRA2RM_Time");
    const int64_t llRM2RA = _llGetValFromFile(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRM2RA_Time");
    static_assert(sizeof(CDateTimeBase) == sizeof(int64_t));
    std::memcpy(static_cast<void*>(&m_clDateAbonneVersMaitre), &llRA2RM, sizeof(llRA2RM));
    std::memcpy(static_cast<void*>(&m_clDateMaitreVersAbonne), &llRM2RA, sizeof(llRM2RA));
    return true;
}

void CRplSynchro::__ChargeIDReplicationRPL() {
    _GetValFromFile_STR(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"IDUser", m_sIDAbonne, false);
}

// ---- Connected openings ----

bool CRplSynchro::vbInitConnecte(const wchar_t* pszChemin, const wchar_t* pszRepertoire, CXError* pclErreur) {
    m_sNomLogique = sNomSansExtension(pszChemin);
    SetRepertoireTravail(pszRepertoire);
    if (!bEstFichier(CTString(pszChemin ? pszChemin : L""))) {
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(nullptr, 180323, pszChemin ? pszChemin : L"");
        __CopieErreur(pclErreur);
        return false;
    }
    if (__bOuvreConnecte(pszChemin, eMODE_CONNECTE_CHEMIN, __pclErreurModule())) return true;
    __CopieErreur(pclErreur);
    return false;
}

bool CRplSynchro::bOuvreConnecte(CXError* pclErreur) {
    CTString sChemin = m_sRepertoireTravail;
    sChemin.Add(m_sNomLogique.pszGet());
    sChemin.Add(L".ker");
    return __bOuvreConnecte(sChemin.pszGet(), eMODE_CONNECTE_NOM, pclErreur);
}

bool CRplSynchro::__bOuvreConnecte(const wchar_t* pszChemin, int nMode, CXError* pclErreur) {
    if (m_nMode != eMODE_FERME) return true;
    m_bInitialise = 0;
    if (!_bDeserialiseExecution(pszChemin, pclErreur)) return false;
    switch (__nDeserialiseParametre(m_sCheminParametres.pszGet(), pclErreur)) {
        case 1:
            m_bInitialise = __bVerifieRPM() && __bVerifieRPL();
            break;
        case 2:
            if (!__bSerialiseParametre(m_sCheminParametres.pszGet(), pclErreur)) return false;
            break;
        default:
            return false;
    }
    m_nMode = nMode;
    return true;
}

int CRplSynchro::nOuvreYQ(IParametreExecution* piParametres, CXError*) {
    if (m_nMode != eMODE_FERME) return 1;
    if (piParametres) (void)piParametres->bDisponible();
    return 2;
}

// ---- Nomadic openings ----

bool CRplSynchro::vbInitNomade(const wchar_t* pszNomLogique, const wchar_t* pszServeur, const wchar_t* pszUtilisateur,
                               const wchar_t* pszMotDePasse, const wchar_t* pszRepertoire, CXError* pclErreur) {
    m_sNomLogique = pszNomLogique ? pszNomLogique : L"";
    SetRepertoireTravail(pszRepertoire);
    STInfoServeur st;
    st.sAdresse = pszServeur ? pszServeur : L"";
    st.sUtilisateur = pszUtilisateur ? pszUtilisateur : L"";
    st.sMotDePasse = pszMotDePasse ? pszMotDePasse : L"";
    CXError clLocale(&gstMyModuleInfo18);
    const bool b = bOuvreNomade(st, eMODE_NOMADE, pclErreur ? pclErreur : &clLocale);
    EffaceTexte(st.sMotDePasse);
    return b;
}

bool CRplSynchro::bOuvreNomade(const STInfoServeur& stServeur, int nMode, CXError* pclErreur) {
    if (m_nMode != eMODE_FERME) return true;
    m_bInitialise = 0;
    CXError clLocale(&gstMyModuleInfo18);
    CXError& e = pclErreur ? *pclErreur : clLocale;
    if (!clGetServeur().bInitServeur(stServeur, e)) {
        if (CXError* pclModule = __pclErreurModule(); pclModule && pclModule != &e) pclModule->Copy(&e);
        return false;
    }
    if (__bVerifieRPL()) {
        __ChargeIDReplicationRPL();
        const CTString sKIR = sChangeExtension(m_sCheminAbonne, L"kir");
        CXError clIgnoree(&gstMyModuleInfo18);
        clGetServeur().bUpdateKIR(m_sIDAbonne.pszGet(), sKIR.pszGet(), clIgnoree);
        (void)_bChargeKIR(sKIR.pszGet());
        m_bInitialise = 1;
    }
    m_nMode = nMode;
    return true;
}

bool CRplSynchro::vbOuvre(IParametreExecution* piParametres, CXError* pclErreur) {
    if (!piParametres) return false;
    auto sLit = [&](const wchar_t* pszCle) {
        wchar_t sz[nTEXTE_RPL_1] = {};
        piParametres->nLitChaineSection(RPL_SECTION_OUVERTURE, pszCle, L"", sz, nTEXTE_RPL_1);
        sz[nTEXTE_RPL_1 - 1] = L'\0';
        return CTString(sz);
    };
    if (piParametres->nLitEntierSection(RPL_SECTION_OUVERTURE, L"ACCESS", 1) == 1) {
        const CTString sKER = sLit(L"KER");
        CTString sRep = sLit(L"REP");
        if (sRep.nTaille() == 0) sRep = sRepertoireDe(sKER.pszGet());
        sRep = sAvecSeparateur(sRep.pszGet());
        return vbInitConnecte(sKER.pszGet(), sRep.pszGet(), pclErreur);
    }
    const CTString sNom = sLit(L"NAME");
    CTString sRep = sLit(L"REP");
    if (sRep.nTaille() == 0) sRep = sRepertoireDe(piParametres->pszGetNomPhysiqueComplet());
    sRep = sAvecSeparateur(sRep.pszGet());
    const CTString sURL = sLit(L"URL");
    const CTString sLogin = sLit(L"LOGIN");
    CTString sCode = sLit(L"PWD");
    CTString sMotDePasse;
    __s_Decrypte(sCode.pszGet(), sMotDePasse, piParametres);
    const bool b = vbInitNomade(sNom.pszGet(), sURL.pszGet(), sLogin.pszGet(), sMotDePasse.pszGet(), sRep.pszGet(),
                                pclErreur);
    EffaceTexte(sMotDePasse);
    EffaceTexte(sCode);
    return b;
}

// ---- Parameters ----

void CRplSynchro::vSetValeurParametre(int nIndice, const wchar_t* pszValeur) {
    if (CRplParametre* p = m_tabParametres.pclGet(nIndice)) p->vSetValeur(pszValeur ? pszValeur : L"");
}

void CRplSynchro::RAZ() {
    if (m_nMode == eMODE_NOMADE || m_nMode == eMODE_NOMADE_MODULE) m_tabParametres.Vide();
}

bool CRplSynchro::bSetValeurParametre(int nIndice, const CAny& clValeur) {
    CAny clTexte(clValeur);
    const wchar_t* psz = nullptr;
    if (clTexte.__nCastToString(&psz, nullptr) != 0 || !psz) return false;
    if (m_nMode == eMODE_CONNECTE_CHEMIN || m_nMode == eMODE_CONNECTE_NOM) {
        CRplParametre* p = m_tabParametres.pclGet(nIndice);
        if (!p) return false;
        p->vSetValeur(psz);
        return true;
    }
    if (m_nMode == eMODE_NOMADE || m_nMode == eMODE_NOMADE_MODULE) {
        auto p = std::make_unique<CRplParametre>();
        p->vSetValeur(psz);
        m_tabParametres.pclAjoute(std::move(p));
        return true;
    }
    return false;
}

bool CRplSynchro::bSupprimeAbonnement(CXError* pclErreur) {
    if (m_nMode != eMODE_NOMADE && m_nMode != eMODE_NOMADE_MODULE) return true;
    CXError clLocale(&gstMyModuleInfo18);
    CXError& e = pclErreur ? *pclErreur : clLocale;
    return clGetServeur().bSupprimeAbonnement(m_sIDAbonne.pszGet(), e);
}

// ---- Errors ----

const wchar_t* CRplSynchro::vpszGetErreur() {
    const CXError* e = __pclErreurModule();
    const wchar_t* psz = e ? e->pszGetUserMessage() : nullptr;
    return psz ? psz : L"";
}

void CRplSynchro::SerialiseErreur(CKLBIN& clErreur) {
    clErreur.nSetSize(0);
    const CXError* e = __pclErreurModule();
    if (!e) return;
    CKVBufferMark clBuffer;
    e->Serialise(clBuffer);
    clErreur.nAssign(static_cast<const unsigned char*>(clBuffer.pbyGetData()), static_cast<int>(clBuffer.nGetSize()));
}

// ---- Description images ----

bool CRplSynchro::vbDeserialiseServeur(const wchar_t* pszNomLogique, const void* pOctets, uint32_t nTaille) {
    CKVBufferMark clPartie;
    if (!bLitPartie1(pOctets, nTaille, clPartie)) {
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(nullptr, 180050, pszNomLogique ? pszNomLogique : L"");
        return false;
    }
    m_sNomLogique = pszNomLogique ? pszNomLogique : L"";
    return _bDeserialiseExecution(clPartie, m_sNomLogique.pszGet(), __pclErreurModule());
}

uint32_t CRplSynchro::nExtraitKIR(const wchar_t*, const void* pOctets, uint32_t nTaille, void* pDestination,
                                  uint32_t nTailleDestination) {
    CKVBufferMark clPartie;
    if (!bLitPartie1(pOctets, nTaille, clPartie)) return 0;
    CKVBuffer clKIR;
    _s_CodeKIR(clPartie.pbyGetData(), clPartie.nGetSize(), clKIR);
    const size_t n = clKIR.nGetSize();
    if (n == 0 || n > UINT32_MAX) return 0;
    if (pDestination && nTailleDestination >= n) std::memcpy(pDestination, clKIR.pbyGetData(), n);
    return static_cast<uint32_t>(n);
}

// ---- The master's side ----

void CRplSynchro::RPAJamaisTransmis(const wchar_t* pszJournal, const wchar_t* pszAbonne) {
    const std::wstring s = pszJournal ? pszJournal : L"";
    if (s.size() < 4 || s.compare(s.size() - 4, 4, L".rpa") != 0) return;
    int nNumero = 0, nPoids = 1;
    for (size_t i = s.size() - 4; i > 0; --i) {
        const int c = nChiffreHexa(s[i - 1]);
        if (c < 0) break;
        nNumero += c * nPoids;
        nPoids *= 16;
    }
    CComposanteRPL::s_SetSynchroIgnoree(m_sCheminMaitre.pszGet(), pszAbonne ? pszAbonne : L"", nNumero);
}

// The master's context without execution parameters declares each file
// with its connection's name and filters it by its execution filter; the
// engine interface offers neither (its file declaration takes a password,
// its filter an item and a value), so the master's side is refused cleanly.
bool CRplSynchro::vbAbonne(const wchar_t*) { return __bNonDisponible(L"vbAbonne", nullptr); }

bool CRplSynchro::bCreeRPAServeur(const wchar_t** ppszNom, const wchar_t*) {
    if (ppszNom) *ppszNom = nullptr;
    return __bNonDisponible(L"bCreeRPAServeur", nullptr);
}

bool CRplSynchro::bJoueRPAClient(const wchar_t*, const wchar_t*) { return __bNonDisponible(L"bJoueRPAClient", nullptr); }

// ---- Initialisation and synchronisation ----

// A subscriber context is prepared by the engine manager from the
// execution parameters, which the engine interface does not offer.
bool CRplSynchro::vbCreeBaseLocalYQ(IParametreExecution*, const wchar_t*, const wchar_t*, CXError* pclErreur) {
    return __bNonDisponible(L"vbCreeBaseLocalYQ", pclErreur);
}

// Initialising empties the subscriber's data files first, through engine
// calls the engine interface does not offer.
bool CRplSynchro::bInitialise(IParametreExecution*, IInfoSynchro* piProgression) {
    m_piProgression = piProgression;
    if (m_nMode == eMODE_FERME) return false;
    return __bNonDisponible(L"bInitialise", nullptr);
}

bool CRplSynchro::vbInitialise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) {
    if (bInitialise(piParametres, piProgression)) return true;
    __CopieErreur(pclErreur);
    return false;
}

unsigned CRplSynchro::ms_nPauseAttenteMs = 500;

bool CRplSynchro::bSynchronise(IParametreExecution*, IInfoSynchro* piProgression, int nOptions) {
    m_piProgression = piProgression;
    if (m_nMode == eMODE_FERME || !m_pclComposante) return false;
    // Connected modes open the master's context (see vbAbonne); mode 3 a
    // subscriber context prepared by the engine manager from the execution
    // parameters, which the engine interface does not offer.
    if (m_nMode != eMODE_NOMADE_MODULE) return __bNonDisponible(L"bSynchronise", nullptr);
    __ChargeIDReplicationRPL();
    // Mode 4 works in the application's own context: none is opened.
    const int nAvant = m_pclComposante->hGereReplication(RPL_MODE_UNIVERSEL);
    const bool b = __bSynchroniseNomade(nOptions);
    m_pclComposante->hGereReplication(nAvant == RPL_MODE_1 ? RPL_MODE_1 : RPL_MODE_0);
    if (nAvant == RPL_MODE_UNIVERSEL) m_pclComposante->hGereReplication(RPL_MODE_UNIVERSEL);
    return b && __bSauveInfoReplication();
}

void CRplSynchro::__Etapes(int n) const {
    if (m_piProgression) m_piProgression->vSetNbEtape(n);
}
void CRplSynchro::__Etape(unsigned nMessage) const {
    if (m_piProgression) m_piProgression->vInfoEtape(nMessage);
}
void CRplSynchro::__Repaint() const {
    if (m_piProgression) m_piProgression->vRepaint();
}

bool CRplSynchro::__bDeclareParametreReplication() {
    for (int i = 0; i < m_tabLiaisons.nGetNb(); ++i) {
        const CRplLiaison* l = m_tabLiaisons.pclGet(i);
        if (!m_pclComposante->HRplDeclareLiaison(l->sFichierParent.pszGet(), l->sCleParent.pszGet(),
                                                 l->sFichierFils.pszGet(), l->sCleFils.pszGet())) {
            m_pclComposante->ChangeErreurPourReplication(nullptr, 180053);
            return false;
        }
    }
    m_pclComposante->SetGestionConflitDefaut(m_nGestionConflit);
    for (int i = 0; i < m_tabFichiers.nGetNb(); ++i) {
        const CRplFichier* f = m_tabFichiers.pclGet(i);
        CInfoReplicationFichier* pInfo = m_pclComposante->clGetInfoReplication().pclFichier(f->m_sNomLogique.pszGet(), true);
        if (!pInfo) continue;
        if (f->m_nGestionConflit != 0) pInfo->nGestionConflit = f->m_nGestionConflit;
        if (f->m_nSens != 0) pInfo->nSens = f->m_nSens;
        for (int k = 0; k < f->m_tabRubriques.nGetNb(); ++k) {
            const CRplRubrique* r = f->m_tabRubriques.pclGet(k);
            if (r->m_dwDrapeaux & 1u) continue;
            if (CInfoReplicationRubrique* pr = pInfo->pclRubrique(r->m_sNom.pszGet(), true))
                pr->nFlags |= CInfoReplicationRubrique::NON_REPLIQUE;
        }
    }
    return true;
}

bool CRplSynchro::__bRepliqueAbonne(CTString& sChemin) {
    sChemin.Vide();
    if (!__bDeclareParametreReplication()) return false;
    if (!m_pclComposante->bCreeReplicaTransportable(m_sCheminAbonne.pszGet(), m_sIDAbonne.pszGet(), L"",
                                                    m_piProgression)) {
        m_pclComposante->ChangeErreurPourReplication(L"Cr\u00E9ation r\u00E9plica abonn\u00E9", 180054);
        return false;
    }
    if (m_pclComposante->sGetDernierJournal().nTaille() > 0) {
        sChemin = m_sRepertoireReplica;
        sChemin.Add(m_pclComposante->sGetDernierJournal().pszGet());
    }
    return true;
}

bool CRplSynchro::__bSynchroniseFichierAbonne(const wchar_t* pszJournal, bool bDrapeau) {
    if (!__bDeclareParametreReplication()) return false;
    if (!m_pclComposante->bSynchroniseReplica(pszJournal, m_sCheminAbonne.pszGet(), RPL_SENS_VERS_ABONNE, nullptr,
                                              m_pclComposante->nGetGestionConflitDefaut(), m_piProgression, bDrapeau)) {
        m_pclComposante->ChangeErreurPourReplication(L"Synchronisation r\u00E9plica abonn\u00E9", 180055);
        return false;
    }
    return true;
}

bool CRplSynchro::__bGetRPAMaitre(CTString& sChemin, bool bAttente) {
    CXError& e = *m_pclComposante->pclGetError();
    if (bAttente) {
        __Etape(25581);
        for (;;) {
            const int nEtat = clGetServeur().eEtatRPAMaitre(m_sIDAbonne.pszGet(), e);
            if (nEtat == 0) return false;
            if (nEtat == 1) break;
            if (nEtat != 2) {
                m_pclComposante->SetErreurPourReplication(nullptr, 180057, nEtat);
                return false;
            }
            for (int k = 0; k < 2; ++k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms_nPauseAttenteMs));
                __Repaint();
            }
        }
    }
    __Etape(25583);
    return clGetServeur().bGetRPAMaitre(m_sIDAbonne.pszGet(), m_sRepertoireReplica.pszGet(), sChemin, e);
}

bool CRplSynchro::__bSynchroniseNomade(int nOptions) {
    CXError& e = *m_pclComposante->pclGetError();
    __Etapes(2);
    bool bRecoit = true, bAttente = false;
    int nEtat = 0;
    if ((nOptions & 4) == 0) nEtat = clGetServeur().eEtatRPAMaitre(m_sIDAbonne.pszGet(), e);
    if ((nOptions & 4) != 0 || nEtat == 0) {
        __Etapes(6);
        __Etape(25581);
        if (!clGetServeur().bCreeRPAMaitre(m_sIDAbonne.pszGet(), e)) return false;
        bAttente = true;
    } else if (nEtat == 1) {
        __Etapes(4);
    } else {
        bRecoit = false;
    }
    if (bRecoit) {
        CTString sJournal;
        if (!__bGetRPAMaitre(sJournal, bAttente)) return false;
        __Etape(25578);
        if (!__bSynchroniseFichierAbonne(sJournal.pszGet(), true)) return false;
        m_clDateMaitreVersAbonne.InitDateCourante();
    }
    __Etape(25580);
    CTString sJournalAbonne;
    if (!__bRepliqueAbonne(sJournalAbonne)) return false;
    m_clDateAbonneVersMaitre.InitDateCourante();
    __Etape(25582);
    const bool b = clGetServeur().bEnvoieRPAAbonne(m_sIDAbonne.pszGet(), sJournalAbonne.pszGet(), e);
    std::error_code ec;
    if (sJournalAbonne.nTaille() > 0) std::filesystem::remove(std::filesystem::path(sJournalAbonne.pszGet()), ec);
    return b;
}

bool CRplSynchro::__bSauveInfoReplication() {
    if (m_nMode == eMODE_FERME) return false;
    if (m_nMode == eMODE_CONNECTE_CHEMIN || m_nMode == eMODE_CONNECTE_NOM) {
        if (!__bSerialiseParametre(m_sCheminParametres.pszGet(), __pclErreurModule())) return false;
    }
    int64_t llRA2RM = 0, llRM2RA = 0;
    std::memcpy(&llRA2RM, static_cast<const void*>(&m_clDateAbonneVersMaitre), sizeof(llRA2RM));
    std::memcpy(&llRM2RA, static_cast<const void*>(&m_clDateMaitreVersAbonne), sizeof(llRM2RA));
    bSetValToFile_I8(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRA2RM_Time", llRA2RM);
    bSetValToFile_I8(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRM2RA_Time", llRM2RA);
    return true;
}

bool CRplSynchro::vbSynchronise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) {
    if (bSynchronise(piParametres, piProgression, 1)) return true;
    __CopieErreur(pclErreur);
    return false;
}

IRplSynchro* RPL_piCreeSynchro() {
    auto* p = new CRplSynchro(nullptr, nullptr);
    p->InitAutonome();
    return p;
}
