/*
 * Carries out a universal replication between a master database and one subscriber by exchanging
 * journals. An opening first fills the lists and paths and sets m_nMode; initialisation and
 * synchronisation refuse to run while that mode is closed. In the connected modes this object
 * opens the master's database itself and plays both sides; in the nomadic modes CRplSrvConnexion
 * relays the master's side. A run applies the master's journal to the subscriber, then builds the
 * subscriber's journal and sends it back. The subscriber's identifier, the replica paths and the
 * component's error object are shared by nearly all steps, so the logical name must be set before
 * the paths are built.
 */
#include "replication/universal/RplSynchro.h"

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/abi/IParametreExecution.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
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
#include "replication/baselib/ParametreExecutionMemoire.h"
#include "replication/universal/ContexteReplication.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/EffaceTexte.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/serveur/RplSrvConnexion.h"

namespace {

// Both directions build their cipher with this value; changing it would make the passwords already
// stored in parameter files unreadable.
constexpr int nTOURS_RC5 = 16;
constexpr size_t nOCTETS_MAX = 4 * 1024;  // what the reader keeps of a decoded password

// A null name compares as an empty one, so an absent key and an unnamed entry match.
bool bMemeNom(const wchar_t* a, const wchar_t* b) { return STR_nCompareW(a ? a : L"", b ? b : L"", 3u) == 0; }

// The key comes from the parameters object, so a password written under one object reads back only
// through an object that gives the same key.
void Chiffreur(CCryptRC5& clRC5, IParametreExecution* piParametres) {
    const wchar_t* pszCle = piParametres ? piParametres->pszGetCleCryptage() : nullptr;
    clRC5.bSetPassword(pszCle ? pszCle : L"");
}

// A key of the section: the format holds one "%d", the entry's number.
CTString sCle(const wchar_t* pszFormat, int n) {
    // Room enough for the longest format used here: "FILE_%d_NAME" with an 11-character number
    // makes 21 characters. With 3 it gives "FILE_3_NAME".
    wchar_t sz[64];
    swprintf(sz, 64, pszFormat, n);
    return CTString(sz);
}

}  // namespace

// Turns a password into text that can be stored in a parameters file: four bytes per character,
// ciphered in place, then uuencoded. __s_Decrypte undoes the same steps in reverse order, so the
// two must change together.
void CRplSynchro::__s_Crypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres) {
    size_t n = pszTexte ? wcslen(pszTexte) : 0;
    // A longer password is cut without an error; a null one counts as empty.
    if (n > size_t(nMAX_MOT_DE_PASSE)) n = size_t(nMAX_MOT_DE_PASSE);
    std::vector<uint8_t> octets(4 * n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(pszTexte[i]);
        // Lowest byte first and always four bytes, so the stored form does not depend on the width
        // of wchar_t or on the byte order of the machine. L'A' (0x41) becomes 41 00 00 00.
        for (int k = 0; k < 4; ++k) octets[4 * i + size_t(k)] = uint8_t(c >> (8 * k));
    }
    CCryptRC5 clRC5(nTOURS_RC5);
    Chiffreur(clRC5, piParametres);
    clRC5.Crypt(octets.data(), static_cast<int>(octets.size()), nullptr);
    const int nCar = CUUEncode::nEncode(octets.data(), static_cast<int>(octets.size()), 20, nullptr);
    // The first nEncode call only measures. The extra zeroed element ends the text, and it also
    // gives an empty result when there is nothing to encode.
    std::vector<wchar_t> texte(size_t(nCar > 0 ? nCar : 0) + 1, L'\0');
    if (nCar > 0) CUUEncode::nEncode(octets.data(), static_cast<int>(octets.size()), 20, texte.data());
    sSortie = texte.data();
    if (!octets.empty()) std::memset(octets.data(), 0, octets.size());
}

// Gives back the text of __s_Crypte. The output is emptied first, so a text that does not decode
// leaves an empty password and no error.
void CRplSynchro::__s_Decrypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres) {
    sSortie.Vide();
    const int nOctets = CUUEncode::nDecode(pszTexte, nullptr);
    if (nOctets <= 0) return;
    std::vector<uint8_t> octets(static_cast<size_t>(nOctets));
    CUUEncode::nDecode(pszTexte, octets.data());
    // 4096 bytes hold 1024 characters; what lies beyond is dropped before deciphering.
    if (octets.size() > nOCTETS_MAX) octets.resize(nOCTETS_MAX);
    CCryptRC5 clRC5(nTOURS_RC5);
    Chiffreur(clRC5, piParametres);
    clRC5.Uncrypt(octets.data(), static_cast<int>(octets.size()), nullptr);
    std::wstring s;
    // Only whole groups of four bytes make a character: 10 decoded bytes give two characters and
    // the last two bytes are ignored.
    for (size_t i = 0; i + 4 <= octets.size(); i += 4) {
        const uint32_t c = uint32_t(octets[i]) | uint32_t(octets[i + 1]) << 8 | uint32_t(octets[i + 2]) << 16 |
                           uint32_t(octets[i + 3]) << 24;
        // A zero character ends the password whatever follows it.
        if (c == 0) break;
        s.push_back(static_cast<wchar_t>(c));
    }
    sSortie = s.c_str();
    if (!octets.empty()) std::memset(octets.data(), 0, octets.size());
    std::fill(s.begin(), s.end(), L'\0');
}

// Builds the filters actually set on the master's files by putting the parameters' values in place
// of their markers. It must run after the values are known and before bPoseFiltre, which reads the
// result.
void CRplSynchro::__PrepareFiltresExecution() {
    for (int i = 0; i < m_tabFichiers.nGetNb(); ++i) {
        CRplAccesFichier& a = m_tabFichiers.pclGet(i)->m_clAccesMaitre;
        if (a.m_sFiltre.nTaille() == 0) continue;
        // Each run starts again from the stored filter, so a value changed since the last run is
        // taken into account and the markers are still there to replace.
        a.m_sFiltreExecution = a.m_sFiltre;
        for (int k = 0; k < m_tabParametres.nGetNb(); ++k) {
            const CRplParametre* p = m_tabParametres.pclGet(k);
            // Replacements follow the order of the parameters on the text already changed. If
            // "<a>" has the value "<b>" and b comes later with 7, a filter holding "<a>" ends up
            // with 7.
            a.m_sFiltreExecution.RemplaceI(p->m_sMarqueur.pszGet(), p->m_sValeur.pszGet());
        }
    }
}

// Adds to the master's section the connections it does not yet name. Entries are numbered from 1
// and those already there are left untouched, so settings made in the parameters win over the
// description. With NBCX at 2 and one new connection, the keys NOM_3, BASE_3 and so on are written
// and NBCX becomes 3.
void CRplSynchro::__AjouteConnexionYQ(CManipINI& ini, IParametreExecution* piParametres) {
    const wchar_t* S = RPL_SECTION_CONNEXION_MAITRE;
    int n = ini.nLitValeur(S, L"NBCX", 0);
    for (int i = 0; i < m_tabConnexions.nGetNb(); ++i) {
        const CRplConnexion* c = m_tabConnexions.pclGet(i);
        bool bPresente = false;
        // n grows as entries are added, so the search also sees those of this loop, and two
        // connections of the same name give one entry.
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
        // This provider needs no more than the name and provider keys. The entry is already
        // counted in n, so leaving here keeps the numbering right.
        if (wcscmp(pszProvider, RPL_PROVIDER_NQ7) == 0) continue;
        if (wcscmp(pszProvider, RPL_PROVIDER_CS) == 0) {
            // The client/server provider has its address, port and database in separate keys; the
            // others put their server name in the address key and have no port or database key.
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
    // Written after the loop, so that the count equals the last number used, even when nothing was
    // added.
    ini.ModifieCle(S, L"NBCX", sNombre.pszGet());
}

// Empties the names of the entries whose file is not in the description, so that they no longer
// designate a file when the master's context is prepared.
void CRplSynchro::__SupprimeFichierYQ(CManipINI& ini) {
    const wchar_t* S = RPL_SECTION_CONNEXION_MAITRE;
    const int n = ini.nLitValeur(S, L"NBFILE", 0);
    for (int k = 1; k <= n; ++k) {
        const CTString sNom = sCle(L"FILE_%d_NAME", k);
        // The name is emptied, not removed, because entries are found by number: with the second
        // of three emptied, FILE_3_NAME stays the third and NBFILE stays 3.
        if (CRplTableauFichier::__s_nChercheFichier(m_tabFichiers, ini.pszLitValeur(S, sNom.pszGet(), L"")) < 0)
            ini.ModifieCle(S, sNom.pszGet(), L"");
    }
}

// Makes sure that each file of the description has an entry in the master's section, and stops
// with error 180056 at the first new one that cannot be located.
bool CRplSynchro::__bAjouteFichierYQ(CManipINI& ini, IParametreExecution* piParametres, CXError* pclErreur) {
    const wchar_t* S = RPL_SECTION_CONNEXION_MAITRE;
    int n = ini.nLitValeur(S, L"NBFILE", 0);
    bool bOk = true;
    for (int i = 0; i < m_tabFichiers.nGetNb() && bOk; ++i) {
        CRplFichier* f = m_tabFichiers.pclGet(i);
        CTString sMotDePasse;
        __s_Crypte(f->m_clAccesMaitre.m_sMotDePasse.pszGet(), sMotDePasse, piParametres);
        int nPresente = 0;
        // The entry is sought by logical name over all the numbers used so far, those added by
        // this call included; 0 means that none matches.
        for (int k = 1; k <= n && !nPresente; ++k)
            if (bMemeNom(ini.pszLitValeur(S, sCle(L"FILE_%d_NAME", k).pszGet(), L""), f->m_sNomLogique.pszGet()))
                nPresente = k;
        if (nPresente) {
            // A file already configured keeps its own path and connection; only its password is
            // renewed.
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
        // The link to a connection is its name, which matches a NOM_ key handled by
        // __AjouteConnexionYQ. Without a connection the key is not written.
        if (f->m_clAccesMaitre.m_pclConnexion)
            ini.AjouteCle(S, sCle(L"FILE_%d_CNX", n).pszGet(), f->m_clAccesMaitre.m_pclConnexion->m_sNom.pszGet());
        ini.AjouteCle(S, sCle(L"FILE_%d_PATH", n).pszGet(), szRepertoire);
        ini.AjouteCle(S, sCle(L"FILE_%d_FIC", n).pszGet(), szFichier);
        ini.AjouteCle(S, sCle(L"FILE_%d_PWD", n).pszGet(), sMotDePasse.pszGet());
        // A file reached through a connection may do without a directory, but a file with neither
        // cannot be found. The keys just written do no harm: the caller gives up on the section,
        // which is a copy in memory.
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

// The form taking an error code does not throw for an unreadable path, which simply counts as not
// being a file.
bool bEstFichier(const CTString& s) {
    std::error_code ec;
    return s.nTaille() > 0 && std::filesystem::is_regular_file(std::filesystem::path(s.pszGet()), ec);
}

// Both separators are accepted on every platform, since paths may come from a configuration
// written elsewhere.
bool bSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }

// The directory part of a path, its separator kept; empty without one.
CTString sRepertoireDe(const wchar_t* pszChemin) {
    // "a/b.ker" gives "a/" and "b.ker" gives an empty text.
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
    // Only the last extension goes: "a/b.c.ker" gives "b.c".
    const size_t nPoint = s.rfind(L'.');
    if (nPoint != std::wstring::npos) s.resize(nPoint);
    return CTString(s.c_str());
}

CTString sAvecSeparateur(const wchar_t* pszRepertoire) {
    CTString s(pszRepertoire ? pszRepertoire : L"");
    // An empty directory stays empty; adding a separator would turn it into the root directory.
    if (s.nTaille() > 0 && !bSeparateur(s.pszGet()[s.nTaille() - 1])) s.Add(L"/");
    return s;
}

// The path with its extension (after the last dot of the file name)
// replaced.
CTString sChangeExtension(const CTString& sChemin, const wchar_t* pszExtension) {
    std::wstring s = sChemin.pszGet();
    size_t nNom = s.size();
    while (nNom > 0 && !bSeparateur(s[nNom - 1])) --nNom;
    // A dot counts only inside the file name: "x/y.rpl" with "kir" gives "x/y.kir", while "a.b/c"
    // gives "a.b/c.kir" and not "a.kir".
    const size_t nPoint = s.rfind(L'.');
    if (nPoint != std::wstring::npos && nPoint >= nNom) s.resize(nPoint);
    s += L'.';
    s += pszExtension;
    return CTString(s.c_str());
}

// Answers -1 for a character that is no hexadecimal digit, which RPAJamaisTransmis uses to find
// where a number begins.
int nChiffreHexa(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// Part 1 of a description file's image, read over a memory stream.
bool bLitPartie1(const void* pOctets, uint32_t nTaille, CKVBufferMark& clPartie) {
    if (!pOctets || nTaille == 0) return false;
    // The stream works over this copy, which must outlive it: the release further down comes
    // before the vector is destroyed.
    std::vector<uint8_t> tab(static_cast<const uint8_t*>(pOctets), static_cast<const uint8_t*>(pOctets) + nTaille);
    auto* piFlux = new CMemoryStream();  // counted from 0: freed by its last release
    piFlux->AddRef();
    piFlux->bAssociate(tab.data(), nTaille);
    bool b = piFlux->bOpen(nullptr, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                           IXStream::eFLAG_NONE, nullptr);
    if (b) {
        // The project file lives in this inner block so that it is gone before the stream under it
        // is released.
        CEltProjetFile f(piFlux, CRplDescSynchro::nID_FICHIER_DESCRIPTION);
        // Parts are numbered from 0, so part 1 exists only when there are at least two.
        b = f.bReadHeader(0) && f.nGetNbPartie() >= 2 && f.bGetPartie(1, &clPartie);
    }
    piFlux->dwRelease();
    // Back to the start, because readers of the description expect its main header at the current
    // position.
    if (b) clPartie.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    return b;
}

}  // namespace

CRplSynchro::CRplSynchro(CComposanteRPL* pclComposante, const wchar_t* pszNomLogique)
    : CRplDescSynchro(pszNomLogique), m_pclComposante(pclComposante) {}

// With origin 0 the component belongs to the code that supplied it and is left alone; with any
// other origin this object gives up its reference.
CRplSynchro::~CRplSynchro() {
    if (m_nOrigine != 0 && m_pclComposante) m_pclComposante->Release();
}

// Makes the object own its component, creating one if none was supplied. It must be called before
// SetRepertoireTravail, which picks the replica directory from the origin; a second call creates
// nothing more.
void CRplSynchro::InitAutonome() {
    if (m_nOrigine == 0 && !m_pclComposante) m_pclComposante = new CComposanteRPL();
    m_nOrigine = 1;
}

// There is no reference count: the object must have been created with new and cannot be used after
// this call.
void CRplSynchro::Release() { delete this; }

// The server connection is created at its first use and kept until this object goes, so its state
// carries over from one nomadic operation to the next.
CRplSrvConnexion& CRplSynchro::clGetServeur() {
    if (!m_pclServeur) m_pclServeur = std::make_unique<CRplSrvConnexion>();
    return *m_pclServeur;
}

CXError* CRplSynchro::__pclErreurModule() const { return m_pclComposante ? m_pclComposante->pclGetError() : nullptr; }

// Gives the caller the component's error. Nothing is done when both are the same object, which
// avoids copying an error onto itself.
void CRplSynchro::__CopieErreur(CXError* pclErreur) const {
    CXError* pclModule = __pclErreurModule();
    if (pclErreur && pclModule && pclErreur != pclModule) pclErreur->Copy(pclModule);
}


// ---- Paths ----

void CRplSynchro::SetRepertoireTravail(const wchar_t* pszRepertoire) {
    // Every replica path derives from here and from m_sNomLogique, which must already be set. For
    // "/d" and the name "Sales", an object of origin 1 uses "/d/Sales.rpp", "/d/Sales.rpm" and
    // "/d/Sales.rpl"; any other origin gets a directory of its own, as in "/d/Sales/Sales.rpp".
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

// Besides checking that the subscriber's file exists, this loads the dates of the last exchanges
// in both directions; when the file is missing the dates keep their values.
bool CRplSynchro::__bVerifieRPL() {
    if (!bEstFichier(m_sCheminAbonne)) return false;
    const int64_t llRA2RM = _llGetValFromFile(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRA2RM_Time");
    const int64_t llRM2RA = _llGetValFromFile(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRM2RA_Time");
    // The dates are stored as raw 64-bit images, as __bSauveInfoReplication writes them, so the
    // class must stay exactly that size.
    static_assert(sizeof(CDateTimeBase) == sizeof(int64_t));
    std::memcpy(static_cast<void*>(&m_clDateAbonneVersMaitre), &llRA2RM, sizeof(llRA2RM));
    std::memcpy(static_cast<void*>(&m_clDateMaitreVersAbonne), &llRM2RA, sizeof(llRM2RA));
    return true;
}

// The identifier under which the master knows this subscriber is read from the subscriber's file,
// so that file must exist first.
void CRplSynchro::__ChargeIDReplicationRPL() {
    _GetValFromFile_STR(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"IDUser", m_sIDAbonne, false);
}

// ---- Connected openings ----

bool CRplSynchro::vbInitConnecte(const wchar_t* pszChemin, const wchar_t* pszRepertoire, CXError* pclErreur) {
    // The logical name is the description's file name, and it has to be set before the next call
    // builds the paths from it.
    m_sNomLogique = sNomSansExtension(pszChemin);
    SetRepertoireTravail(pszRepertoire);
    if (!bEstFichier(CTString(pszChemin ? pszChemin : L""))) {
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(nullptr, 180323, pszChemin ? pszChemin : L"");
        __CopieErreur(pclErreur);
        return false;
    }
    // The component's error object is used for the work, then copied to the caller's on failure,
    // so both end up with the reason.
    if (__bOuvreConnecte(pszChemin, eMODE_CONNECTE_CHEMIN, __pclErreurModule())) return true;
    __CopieErreur(pclErreur);
    return false;
}

bool CRplSynchro::bOuvreConnecte(CXError* pclErreur) {
    // The description is expected in the working directory itself, not in the replica directory:
    // "/d/" and "Sales" give "/d/Sales.ker".
    CTString sChemin = m_sRepertoireTravail;
    sChemin.Add(m_sNomLogique.pszGet());
    sChemin.Add(L".ker");
    // A missing description is named, as a path that is not a file is.
    if (m_nMode == eMODE_FERME && !bEstFichier(sChemin)) {
        if (m_pclComposante) m_pclComposante->SetErreurPourReplication(nullptr, 180323, sChemin.pszGet());
        __CopieErreur(pclErreur);
        return false;
    }
    return __bOuvreConnecte(sChemin.pszGet(), eMODE_CONNECTE_NOM, pclErreur);
}

// Reads the description, then the parameters' values, which apply to the parameters the
// description has just created. An object already open answers true and rereads nothing.
bool CRplSynchro::__bOuvreConnecte(const wchar_t* pszChemin, int nMode, CXError* pclErreur) {
    if (m_nMode != eMODE_FERME) return true;
    m_bInitialise = 0;
    if (!_bDeserialiseExecution(pszChemin, pclErreur)) return false;
    switch (__nDeserialiseParametre(m_sCheminParametres.pszGet(), pclErreur)) {
        case 1:
            // Initialised means that both replica files are present. The subscriber's check comes
            // second and is skipped without a master file; when it succeeds it also loads the
            // exchange dates.
            m_bInitialise = __bVerifieRPM() && __bVerifieRPL();
            break;
        case 2:
            // No usable parameters file: one is written from the description's parameters, and the
            // replication stays uninitialised even if replica files are there.
            if (!__bSerialiseParametre(m_sCheminParametres.pszGet(), pclErreur)) return false;
            break;
        default:
            return false;
    }
    // The mode changes only once everything has been read, so a failed opening leaves the object
    // closed.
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
    // The opening needs somewhere to put its errors, so a local object serves when the caller gave
    // none.
    CXError clLocale(&gstMyModuleInfo18);
    const bool b = bOuvreNomade(st, eMODE_NOMADE, pclErreur ? pclErreur : &clLocale);
    EffaceTexte(st.sMotDePasse);
    return b;
}

// Sets up the server connection, and picks up an earlier subscription if its file is in the
// replica directory.
bool CRplSynchro::bOuvreNomade(const STInfoServeur& stServeur, int nMode, CXError* pclErreur) {
    if (m_nMode != eMODE_FERME) return true;
    m_bInitialise = 0;
    CXError clLocale(&gstMyModuleInfo18);
    CXError& e = pclErreur ? *pclErreur : clLocale;
    if (!clGetServeur().bInitServeur(stServeur, e)) {
        // The server wrote its reason in e; it is copied to the component so that vpszGetErreur
        // can show it too.
        if (CXError* pclModule = __pclErreurModule(); pclModule && pclModule != &e) pclModule->Copy(&e);
        return false;
    }
    if (__bVerifieRPL()) {
        // The identifier must be read first, because the server is asked for the description of
        // that subscriber.
        __ChargeIDReplicationRPL();
        const CTString sKIR = sChangeExtension(m_sCheminAbonne, L"kir");
        // A failed refresh is deliberately not an error: the description is then loaded from the
        // local file as it stands, and the opening goes on.
        CXError clIgnoree(&gstMyModuleInfo18);
        clGetServeur().bUpdateKIR(m_sIDAbonne.pszGet(), sKIR.pszGet(), clIgnoree);
        (void)_bChargeKIR(sKIR.pszGet());
        // Reached only with a subscriber's file; without one the opening succeeds but an
        // initialisation is still needed.
        m_bInitialise = 1;
    }
    m_nMode = nMode;
    return true;
}

// Opens from the RPL_1 section: ACCESS at 1, which is also the default, gives a connected opening
// from the KER path, and any other value a nomadic one from the server keys.
bool CRplSynchro::vbOuvre(IParametreExecution* piParametres, CXError* pclErreur) {
    if (!piParametres) return false;
    auto sLit = [&](const wchar_t* pszCle) {
        wchar_t sz[nTEXTE_RPL_1] = {};
        piParametres->nLitChaineSection(RPL_SECTION_OUVERTURE, pszCle, L"", sz, nTEXTE_RPL_1);
        // The last character is forced to zero so that a value filling the whole buffer still
        // ends.
        sz[nTEXTE_RPL_1 - 1] = L'\0';
        return CTString(sz);
    };
    if (piParametres->nLitEntierSection(RPL_SECTION_OUVERTURE, L"ACCESS", 1) == 1) {
        const CTString sKER = sLit(L"KER");
        CTString sRep = sLit(L"REP");
        // Without a directory of its own, the replication works beside its description file.
        if (sRep.nTaille() == 0) sRep = sRepertoireDe(sKER.pszGet());
        sRep = sAvecSeparateur(sRep.pszGet());
        return vbInitConnecte(sKER.pszGet(), sRep.pszGet(), pclErreur);
    }
    const CTString sNom = sLit(L"NAME");
    CTString sRep = sLit(L"REP");
    // A nomadic opening has no description path to start from, so the directory of the parameters
    // file is used instead.
    if (sRep.nTaille() == 0) sRep = sRepertoireDe(piParametres->pszGetNomPhysiqueComplet());
    sRep = sAvecSeparateur(sRep.pszGet());
    const CTString sURL = sLit(L"URL");
    const CTString sLogin = sLit(L"LOGIN");
    CTString sCode = sLit(L"PWD");
    CTString sMotDePasse;
    // PWD holds the text form made by __s_Crypte and is read with the key of the same parameters.
    __s_Decrypte(sCode.pszGet(), sMotDePasse, piParametres);
    const bool b = vbInitNomade(sNom.pszGet(), sURL.pszGet(), sLogin.pszGet(), sMotDePasse.pszGet(), sRep.pszGet(),
                                pclErreur);
    EffaceTexte(sMotDePasse);
    EffaceTexte(sCode);
    return b;
}

// ---- Parameters ----

void CRplSynchro::vSetValeurParametre(int nIndice, const wchar_t* pszValeur) {
    // An index outside the list is ignored without an error; a null value becomes an empty text.
    if (CRplParametre* p = m_tabParametres.pclGet(nIndice)) p->vSetValeur(pszValeur ? pszValeur : L"");
}

void CRplSynchro::RAZ() {
    // In the nomadic modes values are appended one by one, so the list must be emptied before a
    // new series. In the connected modes it comes from the description and has to stay.
    if (m_nMode == eMODE_NOMADE || m_nMode == eMODE_NOMADE_MODULE) m_tabParametres.Vide();
}

bool CRplSynchro::bSetValeurParametre(int nIndice, const CAny& clValeur) {
    CAny clTexte(clValeur);
    const wchar_t* psz = nullptr;
    // A value that cannot be turned into text is refused before any parameter is touched.
    if (clTexte.__nCastToString(&psz, nullptr) != 0 || !psz) return false;
    if (m_nMode == eMODE_CONNECTE_CHEMIN || m_nMode == eMODE_CONNECTE_NOM) {
        // Connected: the index designates a parameter of the description, and an unknown one is an
        // error.
        CRplParametre* p = m_tabParametres.pclGet(nIndice);
        if (!p) return false;
        p->vSetValeur(psz);
        return true;
    }
    if (m_nMode == eMODE_NOMADE || m_nMode == eMODE_NOMADE_MODULE) {
        // Nomadic: the index is not used and the value is appended without a name, so the order of
        // the calls is what places each value.
        auto p = std::make_unique<CRplParametre>();
        p->vSetValeur(psz);
        m_tabParametres.pclAjoute(std::move(p));
        return true;
    }
    return false;
}

bool CRplSynchro::bSupprimeAbonnement(CXError* pclErreur) {
    // Only the nomadic modes have a subscription on a server; otherwise there is nothing to remove
    // and the answer is true.
    if (m_nMode != eMODE_NOMADE && m_nMode != eMODE_NOMADE_MODULE) return true;
    CXError clLocale(&gstMyModuleInfo18);
    CXError& e = pclErreur ? *pclErreur : clLocale;
    return clGetServeur().bSupprimeAbonnement(m_sIDAbonne.pszGet(), e);
}

// ---- Errors ----

const wchar_t* CRplSynchro::vpszGetErreur() {
    // Never answers null, so callers can show the result directly even without a component or a
    // message.
    const CXError* e = __pclErreurModule();
    const wchar_t* psz = e ? e->pszGetUserMessage() : nullptr;
    return psz ? psz : L"";
}

void CRplSynchro::SerialiseErreur(CKLBIN& clErreur) {
    // Emptied first, so that without an error object the caller gets an empty buffer and not an
    // old error.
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
    // The lists are filled without m_nMode being changed: the object can then serve the master's
    // side, but it does not count as open.
    m_sNomLogique = pszNomLogique ? pszNomLogique : L"";
    return _bDeserialiseExecution(clPartie, m_sNomLogique.pszGet(), __pclErreurModule());
}

// Answers the size of the downloadable description even when nothing could be copied. If 500 bytes
// are needed, a null destination or one of 400 bytes receives nothing and the answer is 500, so a
// caller can measure first and then call again. 0 means failure.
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
    // Reads the journal's number, in hexadecimal just before ".rpa", and hands it to the component
    // along with the subscriber. "log_1F.rpa" gives 15 + 1 * 16 = 31, the reading stopping at the
    // underscore. A name with another ending does nothing.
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

// ---- Database contexts ----

namespace {

// The engine's last error into the given one (its code alone when it keeps
// no error object).
void CopieErreurContexte(INQContext* piContexte, CXError* pclErreur) {
    if (!pclErreur || !piContexte) return;
    if (const CXError* pclMoteur = piContexte->vpclGetLastError(); pclMoteur && pclMoteur != pclErreur) {
        pclErreur->Copy(pclMoteur);
        return;
    }
    pclErreur->RAZ();
    pclErreur->SetUserErrorCode(static_cast<unsigned>(piContexte->vnGetLastErrorCode()));
}

// A service of the database engine from the library shop; none: the
// module's generic error naming it, unless the shop said why.
void* pServiceMoteur(int nProxy, const wchar_t* pszNom, CXError* pclErreur) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    // Cleared first, so that a code still at 0 after the query shows that the shop gave no reason
    // of its own.
    if (pclErreur) pclErreur->RAZ();
    void* p = piShop ? piShop->pQueryProxy(nProxy, NQMANAGER_COMPOSANTE, pszNom, pclErreur) : nullptr;
    if (!p && pclErreur && pclErreur->nGetUserErrorCode() == 0) {
        pclErreur->SetUserError(&gstMyModuleInfo18, RPLERR_GENERIQUE);
        pclErreur->AddDebugMessageNoFormat(pszNom);
    }
    return p;
}

INQManager* piManagerNQ(CXError* pclErreur) {
    return static_cast<INQManager*>(pServiceMoteur(NQMANAGER_PROXY, L"NQManager", pclErreur));
}

INQContextExtended* piNouveauContexte(CXError* pclErreur) {
    return static_cast<INQContextExtended*>(pServiceMoteur(NQCONTEXTE_PROXY, L"NQContextExtended", pclErreur));
}

// Gives the master's or the subscriber's context back on every path out.
struct CContexteTenu {
    // Setting this to null hands the context over to the caller, as __piConnexionMaitre does once
    // everything has succeeded.
    INQContextExtended* pi = nullptr;
    ~CContexteTenu() {
        if (pi) pi->vdwRelease();
    }
};

}  // namespace

// Creates a database context and has the engine's manager prepare it with the given options. The
// caller owns the result and must release it; the manager is given back on each path where it was
// obtained.
INQContextExtended* CRplSynchro::__piInitNQ(const STAccesFichier& stAcces, CXError* pclErreur) {
    INQManager* piManager = piManagerNQ(pclErreur);
    if (!piManager) return nullptr;
    INQContextExtended* piContexte = piNouveauContexte(pclErreur);
    if (!piContexte) {
        piManager->Release();
        return nullptr;
    }
    int nAncien = 0;
    bool b = piContexte->vbHParametre(&nAncien, L"*", 1031, 1020);
    if (b && (stAcces.nOptions & 2) != 0)
        b = piContexte->vbHTextesAcces(stAcces.pszTexte1 ? stAcces.pszTexte1 : L"",
                                       stAcces.pszTexte2 ? stAcces.pszTexte2 : L"");
    // The error has to be taken while the context still exists, as it is released below. A failure
    // of the manager itself is written straight into pclErreur.
    if (!b) CopieErreurContexte(piContexte, pclErreur);
    if (b) b = piManager->vbPrepareContexte(piContexte, stAcces.piParametres, stAcces.nOptions, pclErreur);
    piManager->Release();
    if (!b) {
        piContexte->vdwRelease();
        return nullptr;
    }
    return piContexte;
}

// In two modes this object prepares its own context for the subscriber's data and installs it in
// the component; in the two others the component's existing context is used.
// __TermAccesFichierAbonne must follow each success.
bool CRplSynchro::__bInitAccesFichierAbonne(const STAccesFichier& stAcces) {
    switch (m_nMode) {
        case eMODE_CONNECTE_CHEMIN:
        case eMODE_NOMADE: {
            INQContextExtended* pi = __piInitNQ(stAcces, __pclErreurModule());
            if (!pi) return false;
            m_pclComposante->SetNQContext(pi);
            return true;
        }
        case eMODE_CONNECTE_NOM:
        case eMODE_NOMADE_MODULE:
            return true;
        default:
            return false;
    }
}

void CRplSynchro::__TermAccesFichierAbonne() {
    // The same two modes as in __bInitAccesFichierAbonne: releasing in the others would take away
    // a context that was not created here.
    if (m_nMode != eMODE_CONNECTE_CHEMIN && m_nMode != eMODE_NOMADE) return;
    INQContextExtended* pi = m_pclComposante->piGetNQContextExplicite();
    // Detached before it is released, so that the component does not keep a pointer to a dead
    // context.
    m_pclComposante->SetNQContext(nullptr);
    if (pi) pi->vdwRelease();
}

// Gives a context on the master's data with the filters set, owned by the caller. With parameters,
// the description is merged into a copy of them and the manager prepares the context; without,
// connections and files are described to it one by one.
INQContextExtended* CRplSynchro::__piConnexionMaitre(IParametreExecution* piParametres, CXError* pclErreur) {
    INQContextExtended* piContexte = piNouveauContexte(pclErreur);
    if (!piContexte) return nullptr;
    // Releases the context on each early return below.
    CContexteTenu clTenu{piContexte};
    __PrepareFiltresExecution();
    if (piParametres) {
        // The additions go to a copy in memory, so the application's own parameters are not
        // altered.
        CParametreExecutionMemoire clCopie(piParametres);
        // A copy that cannot be loaded leaves the context unprepared: the
        // filters are still set.
        if (clCopie.bCharge()) {
            clCopie.AjouteSection(RPL_SECTION_CONNEXION_MAITRE);
            __AjouteConnexionYQ(clCopie, piParametres);
            // Foreign entries are emptied before this replication's files are added, and the
            // manager is called only once the section is complete.
            __SupprimeFichierYQ(clCopie);
            if (!__bAjouteFichierYQ(clCopie, piParametres, pclErreur)) return nullptr;
            INQManager* piManager = piManagerNQ(pclErreur);
            if (!piManager) return nullptr;
            const bool b = piManager->vbPrepareContexte(piContexte, &clCopie, NQMANAGER_PREPARE_MAITRE, pclErreur);
            piManager->Release();
            if (!b) return nullptr;
        }
    } else {
        // Connections come before files, because a file may be declared through one of them.
        for (int i = 0; i < m_tabConnexions.nGetNb(); ++i)
            if (!m_tabConnexions.pclGet(i)->bDecritConnexion(piContexte, pclErreur)) return nullptr;
        for (int i = 0; i < m_tabFichiers.nGetNb(); ++i) {
            CRplFichier* f = m_tabFichiers.pclGet(i);
            if (!f->m_clAccesMaitre.bConnexion(f->m_sNomLogique.pszGet(), m_sRepertoire.pszGet(), true, piContexte,
                                               pclErreur))
                return nullptr;
        }
    }
    // Filters come last in both cases, since they are set on files the context must already know.
    for (int i = 0; i < m_tabFichiers.nGetNb(); ++i) {
        const CRplFichier* f = m_tabFichiers.pclGet(i);
        if (!f->m_clAccesMaitre.bPoseFiltre(f->m_sNomLogique.pszGet(), piContexte, pclErreur)) return nullptr;
    }
    clTenu.pi = nullptr;
    return piContexte;
}

// Empties the subscriber's files before an initialisation, so that their content comes from the
// master's first journal alone.
bool CRplSynchro::__bVideFichierAbonne() {
    INQContextExtended* piContexte = m_pclComposante->piGetNQContext();
    if (!piContexte) {
        // No context of the application to reach the subscriber's data.
        m_pclComposante->SetErreurPourReplication(L"Contexte de l'abonn\u00E9", RPLERR_GENERIQUE);
        return false;
    }
    for (int i = 0; i < m_tabFichiers.nGetNb(); ++i) {
        const wchar_t* pszNom = m_tabFichiers.pclGet(i)->m_sNomLogique.pszGet();
        // Recreating the file is tried only when emptying it fails, for instance because it does
        // not exist yet; the operation fails when both do.
        if (piContexte->vbHVideFichier(pszNom, 0) || piContexte->vbHRecreeFichierVide(pszNom)) continue;
        CopieErreurContexte(piContexte, __pclErreurModule());
        return false;
    }
    return true;
}

// ---- The master's side ----

template <typename F>
bool CRplSynchro::__bCoteMaitre(const wchar_t* pszAbonne, F fn) {
    // Frame shared by the server-side operations: read the parameters' values, open the master
    // with the resulting filters, then run fn while the component works on that context.
    if (!m_pclComposante) return false;
    m_sIDAbonne = pszAbonne ? pszAbonne : L"";
    // Only 0 stops here: 2, meaning no usable parameters file, lets the operation go on with the
    // values already in the list.
    if (__nDeserialiseParametre(m_sCheminParametres.pszGet(), __pclErreurModule()) == 0) return false;
    CContexteTenu clMaitre{__piConnexionMaitre(nullptr, __pclErreurModule())};
    if (!clMaitre.pi) return false;
    // Declared after the context's holder, so it is destroyed first, while the context it was
    // given still exists.
    CContexteReplication clPret(m_pclComposante, clMaitre.pi);
    return fn();
}

bool CRplSynchro::vbAbonne(const wchar_t* pszAbonne) {
    if (!m_pclComposante) return false;
    CContexteTenu clMaitre{__piConnexionMaitre(nullptr, __pclErreurModule())};
    if (!clMaitre.pi) return false;
    CContexteReplication clPret(m_pclComposante, clMaitre.pi);
    // The parameters' values are saved only once the replica files exist; __bCoteMaitre reads them
    // back at each later exchange.
    return __bCreeReplicaMaitreAbonne(pszAbonne) && __bSerialiseParametre(m_sCheminParametres.pszGet(), __pclErreurModule());
}

bool CRplSynchro::bCreeRPAServeur(const wchar_t** ppszNom, const wchar_t* pszAbonne) {
    if (ppszNom) *ppszNom = nullptr;
    return __bCoteMaitre(pszAbonne, [&] {
        if (!__bRepliqueMaitre(nullptr)) return false;
        // The journal's file name alone, without the replica directory that __bRepliqueMaitre
        // would add to a path it returns.
        if (ppszNom) *ppszNom = m_pclComposante->sGetDernierJournal().pszGet();
        return true;
    });
}

bool CRplSynchro::bJoueRPAClient(const wchar_t* pszJournal, const wchar_t* pszAbonne) {
    return __bCoteMaitre(pszAbonne, [&] { return __bSynchroniseFichierMaitre(pszJournal); });
}

// ---- Initialisation and synchronisation ----

bool CRplSynchro::vbCreeBaseLocalYQ(IParametreExecution* piParametres, const wchar_t* pszTexte1,
                                    const wchar_t* pszTexte2, CXError* pclErreur) {
    // The context matters only for what its preparation does with these options, so it is released
    // at once.
    STAccesFichier st{piParametres, NQMANAGER_PREPARE_CREE, pszTexte1, pszTexte2};
    CXError clLocale(&gstMyModuleInfo18);
    INQContextExtended* pi = __piInitNQ(st, pclErreur ? pclErreur : &clLocale);
    if (!pi) return false;
    pi->vdwRelease();
    return true;
}

namespace {
// The module's replication mode universal for one operation, the previous
// one given back on every path out.
class CModeUniversel {
public:
    // The previous mode is noted before the change; the destructor needs it.
    explicit CModeUniversel(CComposanteRPL* p) : m_p(p), m_nAvant(p->nGetMode()) {
        m_p->hGereReplication(RPL_MODE_UNIVERSEL);
    }
    ~CModeUniversel() {
        m_p->hGereReplication(RPL_MODE_0);
        // The universal mode is always left through mode 0; the previous mode is set again only if
        // it was a real one.
        if (m_nAvant != RPL_MODE_AUCUN && m_nAvant != RPL_MODE_0) m_p->hGereReplication(m_nAvant);
    }

private:
    CComposanteRPL* m_p;
    int m_nAvant;
};
}  // namespace

// Makes the subscriber's data a first copy of the master's: empties the files, exchanges the first
// journals, then records the dates. The object counts as initialised only when all of it has
// succeeded.
bool CRplSynchro::bInitialise(IParametreExecution* piParametres, IInfoSynchro* piProgression) {
    m_piProgression = piProgression;
    if (m_nMode == eMODE_FERME || !m_pclComposante) return false;
    if (!__bInitAccesFichierAbonne({piParametres, NQMANAGER_PREPARE_OUVRE, nullptr, nullptr})) return false;
    bool b = __bVideFichierAbonne();
    if (b) {
        // This block ends before the subscriber's context is given back, so the component still
        // has it when its mode is restored.
        CModeUniversel clMode(m_pclComposante);
        b = (m_nMode == eMODE_CONNECTE_CHEMIN || m_nMode == eMODE_CONNECTE_NOM) ? __bInitialiseConnecte(piParametres)
                                                                                : __bInitialiseNomade();
    }
    // Done on success and on failure alike, since the context was obtained above.
    __TermAccesFichierAbonne();
    if (!b) return false;
    m_clDateMaitreVersAbonne.InitDateCourante();
    m_clDateAbonneVersMaitre.InitDateCourante();
    if (!__bSauveInfoReplication()) return false;
    m_bInitialise = 1;
    return true;
}

bool CRplSynchro::vbInitialise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) {
    if (bInitialise(piParametres, piProgression)) return true;
    __CopieErreur(pclErreur);
    return false;
}

bool CRplSynchro::__bInitialiseConnecte(IParametreExecution* piParametres) {
    // Six steps are announced because a complete run makes six __Etape calls; adding one means
    // changing this number.
    __Etapes(6);
    __Etape(25577);
    CContexteTenu clMaitre{__piConnexionMaitre(piParametres, __pclErreurModule())};
    if (!clMaitre.pi) return false;
    CTString sJournal;
    {
        // The master's context is in use only in this block; applying the journal to the
        // subscriber then works on the subscriber's own context.
        CContexteReplication clPret(m_pclComposante, clMaitre.pi);
        __Etape(25576);
        // In a connected replication the logical name serves as the subscriber's identifier.
        if (!__bCreeReplicaMaitreAbonne(m_sNomLogique.pszGet())) return false;
        __Etape(25581);
        if (!__bRepliqueMaitre(&sJournal)) return false;
    }
    __Etape(25578);
    if (!__bSynchroniseFichierAbonne(sJournal.pszGet(), false)) return false;
    // The subscriber's journal goes back at once: it acknowledges the first
    // journal, so that the master's next journal starts from the state it
    // sent. Unacknowledged, that journal would start from the empty state
    // the subscription began with, and a record the master deletes in
    // between would never be deleted at the subscriber.
    CTString sJournalAbonne;
    __Etape(25580);
    if (!__bRepliqueAbonne(sJournalAbonne)) return false;
    CContexteReplication clPret(m_pclComposante, clMaitre.pi);
    __Etape(25579);
    return __bSynchroniseFichierMaitre(sJournalAbonne.pszGet());
}

bool CRplSynchro::__bInitialiseNomade() {
    // The parameters' values go first, as the server needs them to filter what it prepares in the
    // call below.
    if (!__bPrepareEnvoiParametre()) return false;
    __Etapes(6);
    CXError& e = *m_pclComposante->pclGetError();
    if (!clGetServeur().bInitialiseReplication(m_sNomLogique.pszGet(), m_sRepertoireReplica.pszGet(), m_piProgression, e))
        return false;
    // Read only now, because the subscriber's file is put in place by the call above; the journal
    // requests that follow need this identifier.
    __ChargeIDReplicationRPL();
    (void)_bChargeKIR(sChangeExtension(m_sCheminAbonne, L"kir").pszGet());
    CTString sJournal;
    if (!__bGetRPAMaitre(sJournal, true)) return false;
    __Etape(25578);
    if (!__bSynchroniseFichierAbonne(sJournal.pszGet(), true)) return false;
    // As in a connected initialisation, the subscriber's journal goes back
    // at once and acknowledges the first journal: without it the master's
    // next journal starts from the empty state of the subscription, and a
    // record the master deletes in between is never deleted here.
    return __bEnvoieJournalAbonne();
}

unsigned CRplSynchro::ms_nPauseAttenteMs = 500;

// Exchanges the changes of both sides since the last run. nOptions matters only in the nomadic
// modes; on failure neither the dates nor the parameters are saved.
bool CRplSynchro::bSynchronise(IParametreExecution* piParametres, IInfoSynchro* piProgression, int nOptions) {
    m_piProgression = piProgression;
    if (m_nMode == eMODE_FERME || !m_pclComposante) return false;
    // A connected opening does not set the identifier, and the journals of both sides are made for
    // it.
    __ChargeIDReplicationRPL();
    if (!__bInitAccesFichierAbonne({piParametres, NQMANAGER_PREPARE_OUVRE, nullptr, nullptr})) return false;
    bool b;
    const bool bConnecte = m_nMode == eMODE_CONNECTE_CHEMIN || m_nMode == eMODE_CONNECTE_NOM;
    {
        CModeUniversel clMode(m_pclComposante);
        b = bConnecte ? __bSynchroniseConnecte(piParametres) : __bSynchroniseNomade(nOptions);
    }
    __TermAccesFichierAbonne();
    if (!b) return false;
    // A connected run has just completed both directions; a nomadic run may have done only one and
    // sets each date itself.
    if (bConnecte) {
        m_clDateMaitreVersAbonne.InitDateCourante();
        m_clDateAbonneVersMaitre.InitDateCourante();
    }
    return __bSauveInfoReplication();
}

bool CRplSynchro::__bSynchroniseConnecte(IParametreExecution* piParametres) {
    // One step fewer than the initialisation: the replica files already exist and are not created
    // again.
    __Etapes(5);
    __Etape(25577);
    CContexteTenu clMaitre{__piConnexionMaitre(piParametres, __pclErreurModule())};
    if (!clMaitre.pi) return false;
    CTString sJournalMaitre, sJournalAbonne;
    {
        CContexteReplication clPret(m_pclComposante, clMaitre.pi);
        __Etape(25581);
        if (!__bRepliqueMaitre(&sJournalMaitre)) return false;
    }
    if (!__bSynchroniseAbonne(sJournalMaitre.pszGet(), sJournalAbonne)) return false;
    // The master's context is taken up again only now that the subscriber's work is finished.
    CContexteReplication clPret(m_pclComposante, clMaitre.pi);
    __Etape(25579);
    return __bSynchroniseFichierMaitre(sJournalAbonne.pszGet());
}

// Starts a subscription afresh: old replica files are removed, then the master's is created before
// the subscriber's, which refers to it. Removal errors are ignored, as the files are normally
// absent the first time.
bool CRplSynchro::__bCreeReplicaMaitreAbonne(const wchar_t* pszAbonne) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(m_sCheminMaitre.pszGet()), ec);
    std::filesystem::remove(std::filesystem::path(m_sCheminAbonne.pszGet()), ec);
    std::filesystem::create_directories(std::filesystem::path(m_sRepertoireReplica.pszGet()), ec);
    if (!m_pclComposante->hCreeReplicaMaitre(m_sCheminMaitre.pszGet())) {
        m_pclComposante->ChangeErreurPourReplication(nullptr, 180051);
        return false;
    }
    // The subscriber file at its own path (a path ending in ".rpl" names
    // the file itself), the master found in the replica directory.
    if (m_pclComposante->hCreeReplicaAbonne(m_sRepertoireReplica.pszGet(), m_sCheminAbonne.pszGet(), pszAbonne, 0,
                                            m_sListeTables.pszGet(), m_bOptionAbonne ? 1 : 0) <= 0) {
        m_pclComposante->ChangeErreurPourReplication(nullptr, 180052);
        return false;
    }
    // Kept for the journals that follow, which are made for this identifier.
    m_sIDAbonne = pszAbonne ? pszAbonne : L"";
    return true;
}

// Creates the master's journal for the current subscriber. psChemin may be null when the caller
// does not need the full path.
bool CRplSynchro::__bRepliqueMaitre(CTString* psChemin) {
    if (psChemin) psChemin->Vide();
    if (!__bDeclareParametreReplication()) return false;
    if (!m_pclComposante->HCreeReplicaTransportable(m_sCheminMaitre.pszGet(), m_sIDAbonne.pszGet(), L"", L"")) {
        m_pclComposante->ChangeErreurPourReplication(L"Cr\u00E9ation r\u00E9plica ma\u00EEtre", 180054);
        return false;
    }
    if (psChemin) {
        *psChemin = m_sRepertoireReplica;
        // The component gives a bare file name, so the replica directory is put in front.
        psChemin->Add(m_pclComposante->sGetDernierJournal().pszGet());
    }
    return true;
}

bool CRplSynchro::__bSynchroniseFichierMaitre(const wchar_t* pszJournal) {
    if (!__bDeclareParametreReplication()) return false;
    // The source and the target are told by the direction: here the master's file comes first and
    // the journal second, while __bSynchroniseFichierAbonne passes the journal first. The default
    // conflict rule is the one just declared.
    if (!m_pclComposante->bSynchroniseReplica(m_sCheminMaitre.pszGet(), pszJournal, RPL_SENS_VERS_MAITRE, nullptr,
                                              m_pclComposante->nGetGestionConflitDefaut(), nullptr, false)) {
        m_pclComposante->ChangeErreurPourReplication(L"Synchronisation r\u00E9plica ma\u00EEtre", 180055);
        return false;
    }
    return true;
}

bool CRplSynchro::__bSynchroniseAbonne(const wchar_t* pszJournal, CTString& sJournalAbonne) {
    __Etape(25578);
    // The master's journal is applied before the subscriber's is made, so that the latter can
    // acknowledge it.
    if (!__bSynchroniseFichierAbonne(pszJournal, false)) return false;
    __Etape(25580);
    return __bRepliqueAbonne(sJournalAbonne);
}

bool CRplSynchro::__bPrepareEnvoiParametre() {
    CXError& e = *m_pclComposante->pclGetError();
    // The server's list is emptied first; otherwise values sent earlier would pile up with these.
    if (!clGetServeur().bVideParametre(e)) return false;
    for (int i = 0; i < m_tabParametres.nGetNb(); ++i)
        if (!clGetServeur().bAjouteParametre(*m_tabParametres.pclGet(i), e)) return false;
    return true;
}


void CRplSynchro::__Etapes(int n) const {
    // Progress is optional: without an object these three methods do nothing.
    if (m_piProgression) m_piProgression->vSetNbEtape(n);
}
void CRplSynchro::__Etape(unsigned nMessage) const {
    if (m_piProgression) m_piProgression->vInfoEtape(nMessage);
}
void CRplSynchro::__Repaint() const {
    if (m_piProgression) m_piProgression->vRepaint();
}

// Passes the description's links, conflict rules, directions and excluded items to the component.
// Each creation or application of a journal calls it first, on either side, so that both follow
// the same rules.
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
        // A file for which the component gives no information is passed over and does not make the
        // operation fail.
        if (!pInfo) continue;
        // 0 means that the file has no rule or direction of its own and leaves the component's
        // value alone; with a default of 3, a file holding 2 gets 2.
        if (f->m_nGestionConflit != 0) pInfo->nGestionConflit = f->m_nGestionConflit;
        if (f->m_nSens != 0) pInfo->nSens = f->m_nSens;
        for (int k = 0; k < f->m_tabRubriques.nGetNb(); ++k) {
            const CRplRubrique* r = f->m_tabRubriques.pclGet(k);
            // An item is excluded when bit 0 is clear: flags at 0 mark it as not replicated, flags
            // at 1 leave it as usual.
            if (r->m_dwDrapeaux & 1u) continue;
            if (CInfoReplicationRubrique* pr = pInfo->pclRubrique(r->m_sNom.pszGet(), true))
                pr->nFlags |= CInfoReplicationRubrique::NON_REPLIQUE;
        }
    }
    return true;
}

// Creates the subscriber's journal. Success with an empty path means that the component named no
// journal.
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
        // Asks the server until the journal is ready: 1 ends the wait, 2 goes on waiting, 0 is a
        // failure already described in e, and any other state is reported as error 180057 with its
        // value.
        for (;;) {
            const int nEtat = clGetServeur().eEtatRPAMaitre(m_sIDAbonne.pszGet(), e);
            if (nEtat == 0) return false;
            if (nEtat == 1) break;
            if (nEtat != 2) {
                m_pclComposante->SetErreurPourReplication(nullptr, 180057, nEtat);
                return false;
            }
            // The pause is split in two so that the display is refreshed more often than the
            // server is asked: at 500 ms, a repaint every half second and a request about every
            // second.
            for (int k = 0; k < 2; ++k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms_nPauseAttenteMs));
                __Repaint();
            }
        }
    }
    __Etape(25583);
    return clGetServeur().bGetRPAMaitre(m_sIDAbonne.pszGet(), m_sRepertoireReplica.pszGet(), sChemin, e);
}

// Chooses what to do from the state of the master's journal: none, or bit 4 of the options set,
// has one created and waits for it; ready, it is fetched at once; otherwise it is left for a later
// run and only the subscriber's journal is sent.
bool CRplSynchro::__bSynchroniseNomade(int nOptions) {
    CXError& e = *m_pclComposante->pclGetError();
    // Two steps cover the sending alone; 4 adds fetching and applying, and 6 also adds the
    // creation and the wait.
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
        // Set as soon as the master's changes are applied, apart from the sending below, which has
        // its own date.
        m_clDateMaitreVersAbonne.InitDateCourante();
    }
    return __bEnvoieJournalAbonne();
}

bool CRplSynchro::__bEnvoieJournalAbonne() {
    CXError& e = *m_pclComposante->pclGetError();
    __Etape(25580);
    CTString sJournalAbonne;
    if (!__bRepliqueAbonne(sJournalAbonne)) return false;
    m_clDateAbonneVersMaitre.InitDateCourante();
    __Etape(25582);
    // The answer is kept so that the local journal is removed whether or not it could be sent.
    const bool b = clGetServeur().bEnvoieRPAAbonne(m_sIDAbonne.pszGet(), sJournalAbonne.pszGet(), e);
    std::error_code ec;
    if (sJournalAbonne.nTaille() > 0) std::filesystem::remove(std::filesystem::path(sJournalAbonne.pszGet()), ec);
    return b;
}

bool CRplSynchro::__bSauveInfoReplication() {
    if (m_nMode == eMODE_FERME) return false;
    if (m_nMode == eMODE_CONNECTE_CHEMIN || m_nMode == eMODE_CONNECTE_NOM) {
        // Only the connected modes keep their values in the parameters file; a nomadic subscriber
        // sends them to the server.
        if (!__bSerialiseParametre(m_sCheminParametres.pszGet(), __pclErreurModule())) return false;
    }
    int64_t llRA2RM = 0, llRM2RA = 0;
    // The same raw 64-bit form that __bVerifieRPL reads back at the next opening.
    std::memcpy(&llRA2RM, static_cast<const void*>(&m_clDateAbonneVersMaitre), sizeof(llRA2RM));
    std::memcpy(&llRM2RA, static_cast<const void*>(&m_clDateMaitreVersAbonne), sizeof(llRM2RA));
    bSetValToFile_I8(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRA2RM_Time", llRA2RM);
    bSetValToFile_I8(m_sCheminAbonne.pszGet(), RPL_SECTION_ABONNE, L"LastSyncTimeRM2RA_Time", llRM2RA);
    return true;
}

bool CRplSynchro::vbSynchronise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) {
    // Option 1 leaves bit 4 clear, so a nomadic run first asks whether a master's journal is ready
    // before having one made.
    if (bSynchronise(piParametres, piProgression, 1)) return true;
    __CopieErreur(pclErreur);
    return false;
}

// Gives a standalone object that owns its component. The caller must end it with Release, which
// also lets go of the component.
IRplSynchro* RPL_piCreeSynchro() {
    auto* p = new CRplSynchro(nullptr, nullptr);
    p->InitAutonome();
    return p;
}
