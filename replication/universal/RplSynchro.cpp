#include "replication/universal/RplSynchro.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IParametreExecution.h"
#include "base/codecs/CryptRC5.h"
#include "base/codecs/UUEncode.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/strings/Tstring.h"
#include "base/text/STRLocale.h"
#include "replication/baselib/ManipINI.h"
#include "replication/entry/ModuleRPL.h"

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
