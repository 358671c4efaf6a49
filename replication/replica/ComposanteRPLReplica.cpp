// The replica functions of the component object: creating master and
// subscriber replicas, making journals (transportable replicas), playing
// them, declaring links between data files and choosing the replication
// mode. The work itself is done by the replica files (entry) and the
// replication files (files); this code checks the arguments, holds the
// module lock, keeps the replica files in step with the synchronisation
// files and hands every failure to the database engine's error.
#include <cwchar>
#include <new>
#include <string>
#include <vector>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/INQContext.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/files/FichierJournal.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/TablesInfo.h"
#include "replication/files/TableRelations.h"
#include "replication/files/TableRelationsCibles.h"

namespace {

const wchar_t* Texte(const wchar_t* psz) { return psz ? psz : L""; }

// The directory part of a path as the application wrote it: everything
// before its last separator ("/" or "\"); empty without a separator.
CTString sRepertoireTel(const wchar_t* pszChemin) {
    const std::wstring s = Texte(pszChemin);
    const size_t n = s.find_last_of(L"/\\");
    CTString r;
    if (n != std::wstring::npos) r.Set(s.c_str(), static_cast<unsigned long>(n == 0 ? 1 : n));
    return r;
}

bool bNomNu(const wchar_t* psz) { return psz && *psz && !std::wcschr(psz, L'/') && !std::wcschr(psz, L'\\'); }

CTString sJoint(const CTString& sRepertoire, const wchar_t* pszNom) {
    CTString r;
    if (!*sRepertoire.pszGet()) {
        r.Set(pszNom);
        return r;
    }
    const std::wstring s = sRepertoire.pszGet();
    r.Set(sRepertoire.pszGet(), (s.back() == L'/' || s.back() == L'\\') ? L"" : L"/", pszNom);
    return r;
}

// A user identifier goes into file names: it must not leave the folder.
bool bIdentifiantSur(const wchar_t* psz) {
    return !std::wcschr(Texte(psz), L'/') && !std::wcschr(Texte(psz), L'\\') && !std::wcsstr(Texte(psz), L"..");
}

// The names of the list of files (TAB between fields, CR LF between
// lines), read by the one list reader of the module: false when an entry
// has no name or more than two fields, or when no entry names a file.
bool bDecoupeListe(const wchar_t* pszListe, std::vector<CTString>& tab) {
    CTablesInfo clListe;
    if (!clListe.bParseListe(Texte(pszListe), L"\t", L"\r\n")) return false;
    const wchar_t* pszNom = nullptr;
    for (size_t n = 0; clListe.bParseTable(&n, &pszNom, nullptr);) tab.emplace_back(pszNom);
    return !tab.empty();
}

bool bExtensionRPA(const wchar_t* psz) {
    const size_t n = std::wcslen(Texte(psz));
    if (n < 4) return false;
    const wchar_t* e = psz + n - 4;
    return e[0] == L'.' && (e[1] | 0x20) == L'r' && (e[2] | 0x20) == L'p' && (e[3] | 0x20) == L'a';
}

// Restores the default procedure and conflict management at the end of a
// call, and releases the procedure the call looked up.
class CRestaureDefauts {
public:
    explicit CRestaureDefauts(CComposanteRPL& c)
        : m_c(c), m_nConflit(c.nGetGestionConflitDefaut()), m_piProcedure(c.piGetProcedureDefaut()) {}
    ~CRestaureDefauts() {
        m_c.SetGestionConflitDefaut(m_nConflit);
        m_c.SetProcedureDefaut(m_piProcedure);
        if (m_piCherchee) m_piCherchee->nRelease();
    }
    CRestaureDefauts(const CRestaureDefauts&) = delete;
    CRestaureDefauts& operator=(const CRestaureDefauts&) = delete;
    IAppelMethode* m_piCherchee = nullptr;

private:
    CComposanteRPL& m_c;
    int m_nConflit;
    IAppelMethode* m_piProcedure;
};

// Runs f; memory exhausted on the way is 180004 (unless an error was set
// already), handed to the engine, and answers rEchec.
template <class F, class R>
R RPL_SousMemoire(CComposanteRPL& c, F f, R rEchec) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        if (!c.pclGetError()->bEstErreur()) c.SetErreurPourReplication(L"CRPL004", RPLERR_MEMOIRE);
        c.RaiseNQError();
        return rEchec;
    }
}

}  // namespace

// ---- Mode and links ----

CTableRelations& CComposanteRPL::clGetRelations() {
    if (!m_pRelations) m_pRelations = std::make_shared<CTableRelations>();
    return *m_pRelations;
}

int CComposanteRPL::hGereReplication(int nMode) {
    const int nAvant = m_nMode;
    m_nMode = (nMode == RPL_MODE_0 || nMode == RPL_MODE_1) ? nMode : RPL_MODE_UNIVERSEL;
    if (m_nMode != RPL_MODE_UNIVERSEL) return 0;
    if (m_pRelations) m_pRelations->VideListes();
    m_clInfoReplication.RAZ();
    return nAvant;
}

bool CComposanteRPL::HRplDeclareLiaison(const wchar_t* pszFichierSource, const wchar_t* pszRubriqueSource,
                                        const wchar_t* pszFichierCible, const wchar_t* pszRubriqueCible) {
    INQContextExtended* piContexte = piGetNQContext();
    if (!piContexte) return false;
    if (!pszFichierSource || !*pszFichierSource || !pszRubriqueSource || !*pszRubriqueSource || !pszFichierCible ||
        !*pszFichierCible || !pszRubriqueCible || !*pszRubriqueCible)
        return false;
    // An item may be written with its file in front: what follows the last
    // dot.
    auto Rubrique = [](const wchar_t* psz) {
        const wchar_t* p = std::wcsrchr(psz, L'.');
        return p ? p + 1 : psz;
    };
    const wchar_t* pszRS = Rubrique(pszRubriqueSource);
    const wchar_t* pszRC = Rubrique(pszRubriqueCible);
    if (piContexte->vnFichierExiste(pszFichierSource) != 1) {
        SetErreurPourReplication(L"CRPL2754", RPLERR_FICHIER_INCONNU, pszFichierSource);
        RaiseNQError();
        return false;
    }
    if (piContexte->vnFichierExiste(pszFichierCible) != 1) {
        SetErreurPourReplication(L"CRPL2755", RPLERR_FICHIER_INCONNU, pszFichierCible);
        RaiseNQError();
        return false;
    }
    // The item exists in its file when the engine gives its value object.
    auto bExiste = [piContexte](const wchar_t* pszFichier, const wchar_t* pszRubrique) {
        INQValeurRubrique* pi = *pszRubrique ? piContexte->vpiGetValeurRubrique(pszFichier, pszRubrique) : nullptr;
        if (!pi) return false;
        pi->vRelease();
        return true;
    };
    if (!bExiste(pszFichierSource, pszRS)) {
        SetErreurPourReplication(L"CRPL2756", RPLERR_RUBRIQUE_INCONNUE, pszRS, pszFichierSource);
        RaiseNQError();
        return false;
    }
    if (!bExiste(pszFichierCible, pszRC)) {
        SetErreurPourReplication(L"CRPL2757", RPLERR_RUBRIQUE_INCONNUE, pszRC, pszFichierCible);
        RaiseNQError();
        return false;
    }
    return clGetRelations().bAjouteRelation(pszFichierSource, pszFichierCible, pszRS, pszRC, piContexte);
}

// ---- Replica creation ----

bool CComposanteRPL::hCreeReplicaMaitre(const wchar_t* pszChemin) {
    CVerrouRPL clVerrou;
    CReplicaMaitre clMaitre;
    if (clMaitre.bCreateRPLFile(Texte(pszChemin), *pclGetError())) return true;
    RaiseNQError();
    return false;
}

int CComposanteRPL::hCreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire,
                                       const wchar_t* pszIDUser, int64_t llTaillePlage, const wchar_t* pszFichiers,
                                       int nOption) {
    CVerrouRPL clVerrou;
    return RPL_SousMemoire(*this, [&]() -> int {
        INQContextExtended* piContexte = piGetNQContext();
        if (!piContexte) return 0;
        if (llTaillePlage == -1) llTaillePlage = 1000000000;
        if (m_nMode != RPL_MODE_UNIVERSEL) {
            SetErreurPourReplication(L"CRPL201", RPLERR_MODE);
            RaiseNQError();
            return 0;
        }
        if (!bIdentifiantSur(pszIDUser)) {
            SetErreurPourReplication(L"CRPL205", RPLERR_IDENTIFIANT, Texte(pszIDUser));
            RaiseNQError();
            return 0;
        }
        CTString sListe;
        if (!pszFichiers || !*pszFichiers || *pszFichiers == L'*') {
            if (!s_bHListeFichier(piContexte, 256, sListe)) {
                bCopieErreurMoteur(piContexte);
                RaiseNQError();
                return 0;
            }
        } else {
            sListe.Set(pszFichiers);
        }
        CXError& clErreur = *pclGetError();
        CReplicaMaitre clMaitre;
        if (!clMaitre.bInitFromPhysicalName(Texte(pszMaitre), clErreur)) {
            RaiseNQError();
            return 0;
        }
        CReplicaAbonne clAbonne;
        const int nID = clAbonne.nCreateRPLFile(clMaitre, Texte(pszRepertoire), Texte(pszIDUser), true, llTaillePlage,
                                                clErreur, 0);
        if (nID <= 0 || !clMaitre.bAjouteAbonne(clAbonne, clErreur)) {
            RaiseNQError();
            return 0;
        }
        std::vector<CTString> tabFichiers;
        if (!bDecoupeListe(sListe.pszGet(), tabFichiers)) {
            SetErreurPourReplication(L"CRPL359", RPLERR_LISTE_FICHIERS);
            RaiseNQError();
            return 0;
        }
        __SetNomAbonne(clAbonne.sGetIDUser().pszGet());
        const CTString sRepertoireMaitre = sRepertoireTel(pszMaitre);
        CTString sNom;
        const int e = CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(sRepertoireMaitre.pszGet(), sNom,
                                                                     static_cast<uint32_t>(nID), nOption != 0,
                                                                     tabFichiers,
                                                                     CAvecComposanteEtContexteNQ(this, piContexte));
        SetAbonneCourant(L"");
        if (e != 1) {
            RaiseNQError();
            return 0;
        }
        // The subscriber's file lists the files; the master's section gives the
        // synchronisation file kept for it.
        bool bEcrit = clAbonne.SetFichiers(sListe);
        if (bEcrit && (clMaitre.bSetAbonneCourant(clAbonne.sGetIDUser().pszGet()) || clMaitre.bSetAbonneCourant(nID)))
            bEcrit = clMaitre.SetFichierSynchro(sJoint(sRepertoireMaitre, sNom.pszGet()).pszGet()) &&
                     clMaitre.SetFichiers(sListe);
        else
            bEcrit = false;
        if (!bEcrit) {
            SetErreurPourReplication(L"CRPL380", RPLERR_ECRITURE_REPLICA, clMaitre.sGetChemin().pszGet());
            RaiseNQError();
            return 0;
        }
        return nID;
    }, 0);
}

int CComposanteRPL::HRecreeReplicaAbonne(const wchar_t* pszMaitre, const wchar_t* pszRepertoire,
                                         const wchar_t* pszIDUser, int nOption) {
    CVerrouRPL clVerrou;
    return RPL_SousMemoire(*this, [&]() -> int {
        INQContextExtended* piContexte = piGetNQContext();
        if (!piContexte) return 0;
        if (m_nMode != RPL_MODE_UNIVERSEL) {
            SetErreurPourReplication(L"CRPL462", RPLERR_MODE_RECREE);
            RaiseNQError();
            return 0;
        }
        CXError& clErreur = *pclGetError();
        CReplicaMaitre clMaitre;
        if (!clMaitre.bInitFromPhysicalName(Texte(pszMaitre), clErreur)) {
            RaiseNQError();
            return 0;
        }
        if (clMaitre.nChercheIDUser(Texte(pszIDUser)) < 0) {
            SetErreurPourReplication(L"CRPL506", RPLERR_ABONNE_INCONNU);
            RaiseNQError();
            return 0;
        }
        CReplicaAbonne clAbonne;
        clMaitre.CopieInfo(Texte(pszIDUser), clAbonne);
        const int nID = clAbonne.nCreateRPLFile(clMaitre, Texte(pszRepertoire), Texte(pszIDUser), true, 0, clErreur, 1);
        if (nID <= 0) {
            RaiseNQError();
            return 0;
        }
        __SetNomAbonne(clAbonne.sGetIDUser().pszGet());
        if (!clMaitre.bSetAbonneCourant(Texte(pszIDUser))) clMaitre.bSetAbonneCourant(nID);
        const CTString sRepertoireMaitre = sRepertoireTel(clMaitre.sGetChemin().pszGet());
        CTString sSynchro;
        const wchar_t* pszSynchro = clMaitre.pcszGetFichierSynchro();
        sSynchro = bNomNu(pszSynchro) ? sJoint(sRepertoireMaitre, pszSynchro) : CTString(Texte(pszSynchro));
        const CTString sFichiers = clMaitre.rcszGetFichiers();
        CTString sNom;
        const int e = CFichierSynchroAbonne::s_eRecreeAbonneChezMaitre(sSynchro.pszGet(), sNom,
                                                                       static_cast<uint32_t>(nID),
                                                                       nOption != 0,
                                                                       CAvecComposanteEtContexteNQ(this, piContexte));
        SetAbonneCourant(L"");
        if (e != 1) RaiseNQError();
        bool bEcrit = clAbonne.SetFichiers(sFichiers);
        if (bEcrit && e != 0) bEcrit = clMaitre.SetFichierSynchro(sNom.pszGet());
        if (!bEcrit) {
            SetErreurPourReplication(L"CRPL540", RPLERR_ECRITURE_REPLICA, clMaitre.sGetChemin().pszGet());
            RaiseNQError();
            return 0;
        }
        return e == 1 ? nID : 0;
    }, 0);
}

// ---- Journals ----

bool CComposanteRPL::HCreeReplicaTransportable(const wchar_t* pszReplica, const wchar_t* pszIDUser,
                                               const wchar_t* /*pszTroisieme*/, const wchar_t* pszProcedure) {
    CVerrouRPL clVerrou;
    return RPL_SousMemoire(*this, [&]() -> bool {
        return bCreeReplicaTransportable(pszReplica, pszIDUser, pszProcedure, nullptr);
    }, false);
}

bool CComposanteRPL::bCreeReplicaTransportable(const wchar_t* pszReplica, const wchar_t* pszIDUser,
                                               const wchar_t* pszProcedure, IInfoSynchro* piProgression) {
    INQContextExtended* piContexte = piGetNQContext();
    if (!piContexte) return false;
    CRestaureDefauts clDefauts(*this);
    if (pszProcedure && *pszProcedure) {
        STKLAppel* pstAppel = pstGetAppel();
        IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
        clDefauts.m_piCherchee = piVM ? piVM->piTrouveProcedure(pszProcedure, nullptr, pclGetError()) : nullptr;
        if (!clDefauts.m_piCherchee) {
            if (!pclGetError()->nGetUserErrorCode())
                SetErreurPourReplication(L"CRPL601", RPLERR_GENERIQUE);
            RaiseNQError();
            return false;
        }
        SetProcedureDefaut(clDefauts.m_piCherchee);
        SetGestionConflitDefaut(4);
    } else {
        SetProcedureDefaut(nullptr);
    }
    // The reading error, raised as the language error of the call when
    // neither reading succeeds.
    CXError clErreur(&gstMyModuleInfo18);
    CReplicaMaitre clMaitre;
    CReplicaAbonne clAbonne;
    CReplicaBase* pclReplica = nullptr;
    const std::wstring sReplica = Texte(pszReplica);
    // A path named ".rpm" is read as a master only.
    const bool bRPM = sReplica.size() >= 4 && sReplica[sReplica.size() - 4] == L'.' &&
                      (sReplica[sReplica.size() - 3] | 0x20) == L'r' &&
                      (sReplica[sReplica.size() - 2] | 0x20) == L'p' && (sReplica[sReplica.size() - 1] | 0x20) == L'm';
    if (clMaitre.bInitFromPhysicalName(sReplica.c_str(), clErreur)) {
        pclReplica = &clMaitre;
    } else if (!bRPM && clAbonne.bInitFromPhysicalName(sReplica.c_str(), clErreur)) {
        pclReplica = &clAbonne;
    }
    if (!pclReplica) {
        RaiseError(&clErreur);
        RaiseNQError();
        return false;
    }
    const int nIgnoree = pclReplica->vbMaitre() ? clMaitre.nGetSynchroIgnoree(Texte(pszIDUser)) : 0;
    if (m_nMode != RPL_MODE_UNIVERSEL) {
        SetErreurPourReplication(L"CRPL640", RPLERR_MODE);
        RaiseNQError();
        return false;
    }
    if (!pszIDUser || !*pszIDUser) {
        SetErreurPourReplication(L"CRPL645", RPLERR_IDENTIFIANT, L"");
        RaiseNQError();
        return false;
    }
    if (!pclReplica->bSetAbonneCourant(pszIDUser)) {
        if (pclReplica->vbMaitre())
            SetErreurPourReplication(L"CRPL650", RPLERR_ABONNE_INCONNU);
        else
            SetErreurPourReplication(L"CRPL651", RPLERR_IDENTIFIANT, pszIDUser);
        RaiseNQError();
        return false;
    }
    const CTString sRepertoire = sRepertoireTel(pszReplica);
    const wchar_t* pszSynchro = pclReplica->pcszGetFichierSynchro();
    const CTString sSynchro = bNomNu(pszSynchro) ? sJoint(sRepertoire, pszSynchro) : CTString(Texte(pszSynchro));
    __SetNomAbonne(pclReplica->pcszIDCourant());
    // The records of the declared children that their parents select.
    const CAvecComposanteEtContexteNQ clAvec(this, piContexte);
    CTableRelationsCibles clCibles(clAvec);
    if (m_pRelations && !clCibles.bCalculeRelation(*m_pRelations)) {
        SetAbonneCourant(L"");
        RaiseNQError();
        return false;
    }
    SetDernierJournal(L"");
    CTString sJournal, sNouvelle;
    const int e = CFichierSynchroAbonne::s_eCreeJournal(
        sSynchro.pszGet(), sRepertoire.pszGet(), sJournal, sRepertoire.pszGet(), sNouvelle,
        static_cast<uint32_t>(pclReplica->nGetIDCourant()), nIgnoree, clAvec, m_pRelations.get(), piProgression,
        &clCibles);
    if (e != 1) RaiseNQError();
    SetAbonneCourant(L"");
    if (e != 0) SetDernierJournal(sJournal.pszGet());
    SetVariableFichier(m_sDernierJournal.pszGet());
    if (e != 0 && !pclReplica->SetFichierSynchro(sNouvelle.pszGet())) {
        SetErreurPourReplication(L"CRPL690", RPLERR_ECRITURE_REPLICA, pclReplica->sGetChemin().pszGet());
        RaiseNQError();
        return false;
    }
    return e == 1;
}

// ---- Synchronisation ----

bool CComposanteRPL::hSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens,
                                         const wchar_t* pszProcedure) {
    CVerrouRPL clVerrou;
    return RPL_SousMemoire(*this, [&]() -> bool {
        IAppelMethode* piProcedure = nullptr;
        if (pszProcedure && *pszProcedure) {
            STKLAppel* pstAppel = pstGetAppel();
            IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
            piProcedure = piVM ? piVM->piTrouveProcedure(pszProcedure, nullptr, pclGetError()) : nullptr;
            if (!piProcedure) {
                if (!pclGetError()->nGetUserErrorCode())
                    SetErreurPourReplication(L"CRPL701", RPLERR_GENERIQUE);
                RaiseNQError();
                return false;
            }
        }
        bool b = false;
        if (!RPL_bSensValide(nSens)) {
            SetErreurPourReplication(L"CRPL705", RPLERR_SENS, nSens);
            RaiseNQError();
        } else {
            b = bSynchroniseReplica(pszPremier, pszSecond, nSens, piProcedure, 1, nullptr, false);
        }
        if (piProcedure) piProcedure->nRelease();
        return b;
    }, false);
}

bool CComposanteRPL::hSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens,
                                         int nGestionConflit) {
    CVerrouRPL clVerrou;
    return RPL_SousMemoire(*this, [&]() -> bool {
        if (!RPL_bSensValide(nSens)) {
            SetErreurPourReplication(L"CRPL705", RPLERR_SENS, nSens);
            RaiseNQError();
            return false;
        }
        return bSynchroniseReplica(pszPremier, pszSecond, nSens, nullptr, nGestionConflit, nullptr, false);
    }, false);
}

bool CComposanteRPL::bSynchroniseReplica(const wchar_t* pszPremier, const wchar_t* pszSecond, int nSens,
                                         IAppelMethode* piProcedure, int nGestionConflit, IInfoSynchro* piProgression,
                                         bool bDrapeau) {
    INQContextExtended* piContexte = piGetNQContext();
    if (!piContexte) return false;
    bool b = false;
    {
        CRestaureDefauts clDefauts(*this);
        SetGestionConflitDefaut(piProcedure ? 4 : nGestionConflit);
        if (m_nMode == RPL_MODE_UNIVERSEL) {
            b = _bSynchroniseReplicaUniverselle(piContexte, pszPremier, pszSecond, nSens, piProcedure, piProgression,
                                                bDrapeau);
            if (!b) RaiseNQError();
        } else {
            SetErreurPourReplication(L"CRPL760", RPLERR_MODE);
            RaiseNQError();
        }
    }
    SetProcedureCourante(nullptr);
    return b;
}

bool CComposanteRPL::_bSynchroniseReplicaUniverselle(INQContextExtended* piContexte, const wchar_t* pszPremier,
                                                     const wchar_t* pszSecond, int nSens, IAppelMethode* piProcedure,
                                                     IInfoSynchro* piProgression, bool bDrapeau) {
    CRestaureDefauts clDefauts(*this);
    SetProcedureDefaut(piProcedure);
    CXError& clErreur = *pclGetError();
    CReplicaMaitre clMaitre;
    CReplicaAbonne clAbonne;
    CReplicaBase* pclReplica = nullptr;
    const wchar_t* pszReplica = nullptr;
    const wchar_t* pszJournal = nullptr;
    if (nSens == RPL_SENS_VERS_MAITRE) {
        pszReplica = Texte(pszPremier);
        pszJournal = Texte(pszSecond);
        if (clMaitre.bInitFromPhysicalName(pszReplica, clErreur)) pclReplica = &clMaitre;
    } else if (nSens == RPL_SENS_VERS_ABONNE) {
        pszReplica = Texte(pszSecond);
        pszJournal = Texte(pszPremier);
        if (clAbonne.bInitFromPhysicalName(pszReplica, clErreur)) pclReplica = &clAbonne;
    } else {
        SetErreurPourReplication(L"CRPL800", RPLERR_SENS, nSens);
        return false;
    }
    if (!pclReplica) return false;
    CTString sRepertoire = sRepertoireTel(pszReplica);
    if (!*pszReplica || !*sRepertoire.pszGet()) sRepertoire = sRepertoireTel(pclReplica->sGetChemin().pszGet());
    if (!bExtensionRPA(pszJournal)) {
        SetErreurPourReplication(L"CRPL810", RPLERR_PAS_JOURNAL, pszJournal);
        return false;
    }
    const CAvecComposanteEtContexteNQ clAvec(this, piContexte);
    uint32_t nAbonne = 0;
    if (!CFichierJournalAbonne::s_eVerifieJournalAvantLecture(clAvec, pszJournal, bDrapeau, &nAbonne)) return false;
    if (!pclReplica->bSetAbonneCourant(static_cast<int>(nAbonne))) {
        SetErreurPourReplication(L"CRPL830", RPLERR_ABONNE_INCONNU);
        return false;
    }
    __SetNomAbonne(pclReplica->pcszIDCourant());
    CTString sNouvelle;
    CErreurRPLNonFatale clCollecteur;
    const wchar_t* pszSynchro = pclReplica->pcszGetFichierSynchro();
    int e = 0;
    if (!pszSynchro || !*pszSynchro) {
        if (nSens == RPL_SENS_VERS_ABONNE) {
            e = CFichierSynchroAbonne::s_eCreeAbonneDepuisJournal(pszJournal, sRepertoire.pszGet(), clAvec, sNouvelle,
                                                                  clCollecteur, piProgression);
        } else {
            // A master keeps a state for each of its subscribers: without
            // it nothing can be played.
            SetErreurPourReplication(L"CRPL845", RPLERR_FICHIER_NON_OUVERT);
        }
    } else {
        const CTString sSynchro = bNomNu(pszSynchro) ? sJoint(sRepertoire, pszSynchro) : CTString(pszSynchro);
        e = CFichierSynchroAbonne::s_eJoueJournal(sSynchro.pszGet(), pszJournal, sRepertoire.pszGet(), nAbonne, clAvec,
                                                  piProgression, sNouvelle, clCollecteur);
    }
    if (e != 1) RaiseNQError();
    SetAbonneCourant(L"");
    if (e == 0) return false;
    if (!pclReplica->SetFichierSynchro(sNouvelle.pszGet())) {
        SetErreurPourReplication(L"CRPL870", RPLERR_ECRITURE_REPLICA, pclReplica->sGetChemin().pszGet());
        return false;
    }
    if (e != 1) return false;
    if (clCollecteur.bEchecs()) {
        clErreur.Copy(clCollecteur.m_clErreur);
        return false;
    }
    return true;
}
