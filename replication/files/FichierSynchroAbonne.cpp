// The operations of a pair of replicas over their synchronisation files:
// a subscriber's first file at the master and its re-creation, the deletion
// of replication files, and the creation of a journal of the changes since
// the last synchronisation.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <ctime>
#include <initializer_list>
#include <memory>

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/values/Any.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/TableRelations.h"
#include "replication/files/TableRelationsCibles.h"

namespace {

CTString JoinChemin(const wchar_t* pszRepertoire, const wchar_t* pszNom) {
    CTString s;
    if (!pszRepertoire || !pszRepertoire[0]) {
        s.Set(pszNom);
        return s;
    }
    const size_t n = std::wcslen(pszRepertoire);
    const bool bSeparateur = pszRepertoire[n - 1] == L'/' || pszRepertoire[n - 1] == L'\\';
    s.Set(pszRepertoire, bSeparateur ? L"" : L"/", pszNom);
    return s;
}

bool bErreur(CComposanteRPL* pcl, const wchar_t* pszTag, unsigned nCode, const wchar_t* pszArg = L"") {
    if (pcl) pcl->SetErreurPourReplication(pszTag, nCode, pszArg, L"", L"");
    return false;
}

// The current subscriber's name goes into the default names of
// synchronisation files and journals: one holding a separator or ".." would
// name a file outside the replication folder. 180022 with the name.
bool bNomAbonneSur(CComposanteRPL* pcl) {
    if (!pcl) return true;
    const wchar_t* psz = pcl->sGetAbonneCourant().pszGet();
    if (!psz || (!std::wcschr(psz, L'/') && !std::wcschr(psz, L'\\') && !std::wcsstr(psz, L".."))) return true;
    pcl->SetErreurPourReplication(L"FSA120", 180022, psz, L"", L"");
    return false;
}

// A refusal: the module's error set, answer 0.
int nRefus(CComposanteRPL* pcl, const wchar_t* pszTag, unsigned nCode) {
    bErreur(pcl, pszTag, nCode);
    return 0;
}

// The engine's grouped write (context slots 810, 811) around a journal's
// creation or play: the records' writes are made durable once, at bFin,
// before the synchronisation file says they were made. A play stopped by a
// kill leaves nothing of it in the files, so the journal is played again
// whole. Left without bFin (a failure), what was written is committed, as
// the writes one by one were.
class CEcritureGroupeeRPL {
public:
    explicit CEcritureGroupeeRPL(INQContextExtended* pi) : m_pi(pi && pi->vbHDebutEcritureGroupee(0) ? pi : nullptr) {}
    ~CEcritureGroupeeRPL() {
        if (m_pi) m_pi->vbHFinEcritureGroupee();
    }
    CEcritureGroupeeRPL(const CEcritureGroupeeRPL&) = delete;
    CEcritureGroupeeRPL& operator=(const CEcritureGroupeeRPL&) = delete;
    // False with the engine's error when the commit fails.
    bool bFin(CComposanteRPL* pcl) {
        INQContextExtended* pi = m_pi;
        m_pi = nullptr;
        if (!pi || pi->vbHFinEcritureGroupee()) return true;
        if (pcl) pcl->bCopieErreurMoteur(pi);
        return false;
    }

private:
    INQContextExtended* m_pi;
};

}  // namespace

CTString CFichierSynchroAbonne::s_sRepertoireDe(const wchar_t* pszChemin) {
    std::wstring s = pszChemin ? pszChemin : L"";
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    const size_t n = s.rfind(L'/');
    CTString r;
    if (n == std::wstring::npos) return r;
    r.Set(s.c_str(), static_cast<unsigned long>(n == 0 ? 1 : n));
    return r;
}

bool CFichierSynchroAbonne::__s_bSupprimeFichierInterne(const wchar_t* pszChemin, CXError* pclErreur) {
    return CDiskFile::bDelete(pszChemin, pclErreur);
}

bool CFichierSynchroAbonne::__s_bSupprimeFichier(const wchar_t* pszChemin, CXError* pclErreur, const wchar_t* pszTag) {
    CXError clLocale(nullptr);
    if (CDiskFile::bDelete(pszChemin, &clLocale)) return true;
    if (pclErreur && pclErreur->eGetErrorLevel() < clLocale.eGetErrorLevel()) {
        pclErreur->vCopy(&clLocale);
        if (pszTag && pszTag[0]) pclErreur->AddDebugMessageNoFormat(pszTag);
    }
    return false;
}

int CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(const wchar_t* pszRepertoire, CTString& sNom, uint32_t nNumeroAbonne,
                                                   bool bModifAuto, const std::vector<CTString>& tabFichiers,
                                                   const CAvecComposanteEtContexteNQ& clAvec) {
    if (!bNomAbonneSur(clAvec.pclGetComposante())) return 0;
    CFichierSynchroAbonneEcriture clEcriture(clAvec);
    if (!clEcriture.bCreeEntete(nNumeroAbonne, false, bModifAuto, tabFichiers, sNom)) return 0;
    if (!clEcriture.bCreeFichierSynchro()) return 0;
    return clEcriture.bEcrireFichier(JoinChemin(pszRepertoire, sNom.pszGet()).pszGet()) ? 1 : 0;
}

int CFichierSynchroAbonne::s_eRecreeAbonneChezMaitre(const wchar_t* pszChemin, CTString& sNom, uint32_t nNumeroAbonne,
                                                     bool bModifAuto, const CAvecComposanteEtContexteNQ& clAvec) {
    if (!bNomAbonneSur(clAvec.pclGetComposante())) return 0;
    CTString sNouveau;
    {
        CFichierSynchroAbonneLecture clLecture(clAvec);
        if (!clLecture.bChargeEntete(pszChemin, nNumeroAbonne)) return 0;
        if (clLecture.m_nProchaineSynchro == 1) {
            sNom.Set(pszChemin);
            return 1;
        }
        const CTString sRepertoire = s_sRepertoireDe(pszChemin);
        CFichierSynchroAbonneEcriture clEcriture(clAvec);
        CTString sCourt;
        if (!clEcriture.bRecreeEntete(nNumeroAbonne, false, bModifAuto, clLecture, sCourt)) return 0;
        sNouveau = JoinChemin(sRepertoire.pszGet(), sCourt.pszGet());
        if (!clEcriture.bCreeFichierSynchro() || !clEcriture.bEcrireFichier(sNouveau.pszGet())) return 0;
    }
    sNom = sNouveau;
    // The new file may bear the old one's name: it has then replaced it.
    if (RPL_bMemeNomFichier(sNouveau.pszGet(), pszChemin)) return 1;
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    if (__s_bSupprimeFichier(pszChemin, pcl ? pcl->pclGetError() : nullptr, L"FSA655")) return 1;
    return 2;
}

namespace {

// The engine's current structure identifier of a data file, as the
// descriptions store it (zeros for a file without one).
void IdentifiantStructure(INQContextExtended* piContexte, const wchar_t* pszFichier, uint8_t abyGUID[16]) {
    std::memset(abyGUID, 0, 16);
    if (!piContexte) return;
    if (INQDataSourceDescription* piDesc = piContexte->vpiGetDescriptionFichier(pszFichier)) {
        const wchar_t* pszId = piDesc->vpszGetIdentifiant();
        for (int i = 0; pszId && i < 16 && pszId[i]; ++i) abyGUID[i] = static_cast<uint8_t>(pszId[i]);
        piDesc->vRelease();
    }
}

// One record classified against the last state and recorded: 1 done, 0 a
// failure, 2 an abort asked by the filtering procedure.
int eJournaliseEnreg(CFichierSynchroFichier& clAncien, CFichierSynchroFichier& clNouveau, CFichierJournal& clJournal,
                     CEnregPersistant& clImage, bool bJournalise, bool& bJournaliseOut) {
    bJournaliseOut = false;
    const int eRecherche = clAncien.eRechercherEnreg(clImage);
    if (eRecherche == 7) {
        clImage.Libere();
        return 2;
    }
    // The classification becomes the record's kind as it stands (0 to 5).
    const uint8_t nType = static_cast<uint8_t>(eRecherche);
    bool bOk = true;
    if (nType != ENREG_REFUSE) {
        bOk = clNouveau.bAjout(clImage, nType);
        if (bOk && bJournalise) {
            if (nType != ENREG_INCHANGE) bOk = clJournal.bAjout(nType);
            bJournaliseOut = bOk;
        }
    }
    clImage.Libere();
    return bOk ? 1 : 0;
}

// The last state's images that a walk over part of a data file (collected
// records, a filter in force) did not meet: a record still in the file is
// outside the selection, not deleted. Its image moves to the new state as
// it stands (so that it is compared again when it comes back, and reported
// deleted once it is gone); only the images of records no longer in the
// file stay for the journal's deletions. The file is searched through
// pszLecture, with its own filter suspended when it is the file itself.
bool bGardeHorsSelection(CFichierSynchroFichier& clAncien, CFichierSynchroFichier& clNouveau,
                         const CAvecComposanteEtContexteNQ& clAvec, const wchar_t* pszLecture) {
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    INQContextExtended* piContexte = clAvec.piGetContexteNQ();
    CFichierDescription* pclDescription = clAncien.m_pclDescription;
    const CChampInfo* pclCle = pclDescription ? pclDescription->__pclCalculeRubriquePremiereCle() : nullptr;
    if (!piContexte || !pclCle || clAncien.nGetNombre() == 0) return true;
    const wchar_t* pszRubrique = pclCle->m_sNom.pszGet();
    wchar_t* pszFiltre = nullptr;
    bool bSuspendu = false;
    if (RPL_bMemeNomFichier(pszLecture, pclDescription->m_sNom.pszGet()) &&
        piContexte->vbHGetFiltre(&pszFiltre, pszLecture) && pszFiltre && pszFiltre[0])
        bSuspendu = piContexte->vbHSuspendFiltre(pszLecture, pszRubrique);
    if (pszFiltre) piContexte->vLibereTexte(pszFiltre);
    bool bOk = true;
    for (const stENREG_INTERNE* pst : clAncien.tabGetEnregs()) {
        if (pst->dwTaille < nTAILLE_ENTETE_ENREG + 2) continue;
        CKVBuffer clCorps(0, 256);
        clCorps.SetAll(pst->pbyCorps() + 1, pst->dwTailleCorps() - 1);
        CAny clValeur;
        {
            CKVBuffer clEssai(0, 256);
            clEssai.SetAll(pst->pbyCorps() + 1, pst->dwTailleCorps() - 1);
            if (!FakeLoadAnyFromBuffer(clEssai)) continue;
        }
        try {
            clValeur.Deserialise(clCorps);
        } catch (...) {
            continue;  // an image that names no record: left for the deletions
        }
        int bDehors = 1;
        if (!piContexte->vbHLitRecherchePremierValeur(pszLecture, pszRubrique, &clValeur, 128) ||
            !piContexte->vbHEnDehors(&bDehors, pszLecture)) {
            bOk = pcl ? pcl->bCopieErreurMoteur(piContexte) : false;
            break;
        }
        if (bDehors) continue;  // gone: a deletion
        if (!clNouveau.bAjout(pst, false)) {
            bOk = false;
            break;
        }
        clAncien.bSupprime(pst);
    }
    if (bSuspendu) piContexte->vbHRepriseFiltre(pszLecture, pszRubrique);
    return bOk;
}

// Whether the application's filtering procedure decides the file's records.
bool bFiltreParProcedure(CComposanteRPL* pcl, const wchar_t* pszFichier) {
    return pcl && pcl->bProcedurePourFichier(pszFichier);
}

// The alias a data file is read through during its walk, given to the
// descriptions that read its records, and taken back afterwards.
class CAliasLecture {
public:
    CAliasLecture(std::initializer_list<CFichierDescription*> tab, const wchar_t* pszAlias) : m_tab(tab) {
        for (CFichierDescription* p : m_tab)
            if (p) p->m_sAlias.Set(pszAlias ? pszAlias : L"");
    }
    ~CAliasLecture() {
        for (CFichierDescription* p : m_tab)
            if (p) p->m_sAlias.Vide();
    }

private:
    std::vector<CFichierDescription*> m_tab;
};

bool bCreeJournal(CFichierJournalAbonneEcriture& clJournal, CFichierSynchroAbonneLecture& clLecture,
                  CFichierSynchroAbonneEcriture& clEcriture, const CAvecComposanteEtContexteNQ& clAvec,
                  const CTableRelations* pclRelations, CTableRelationsCibles* pclCibles, IInfoSynchro* piProgression) {
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    INQContextExtended* piContexte = clAvec.piGetContexteNQ();
    CFichierSynchro* pclReference = clLecture.m_tabSynchros.front();
    CFichierSynchro* pclNouveau = clEcriture.m_tabSynchros.back();
    const bool bAbonne = clLecture.m_bAbonne;

    CTableOrdre clOrdre;
    int64_t nTotal = 0;
    for (CFichierSynchroFichier* p : pclReference->m_tabFichiers) {
        int64_t n = 0;
        if (piContexte && p->m_pclDescription && piContexte->vbHNbEnr(&n, p->m_pclDescription->m_sNom.pszGet(), 1))
            nTotal += n;
        clOrdre.AjouteFichier(p);
    }
    if (pcl) {
        pcl->bAppelCallBackKLLightInit(-1, bAbonne ? RPL_SENS_VERS_MAITRE : RPL_SENS_VERS_ABONNE, 0);
        pcl->SetVariableFichier(nullptr);
        pcl->stVariables().nNbOperation = static_cast<int32_t>(nTotal);
    }
    if (pclRelations && !pclRelations->Tri(pcl, clOrdre)) return false;

    while (CFichierSynchroFichier* pclAncien = clOrdre.pclGetSuivant()) {
        size_t nIndice = 0;
        while (pclReference->m_tabFichiers[nIndice] != pclAncien) ++nIndice;
        if (nIndice >= pclNouveau->m_tabFichiers.size() || nIndice >= clJournal.m_tabJournaux.size())
            return bErreur(pcl, L"FSA846", 180034);
        CFichierSynchroFichier* pclPartNouvelle = pclNouveau->m_tabFichiers[nIndice];
        if (!pclAncien->bChargeEnregs(&clLecture)) return false;
        CFichierJournal* pclJournalFichier = clJournal.pclPrepareJournal(static_cast<int>(nIndice));
        if (!pclJournalFichier) return false;
        const int nSens = pclJournalFichier->m_stParametres.nSens;
        const bool bJournalise = !(bAbonne ? nSens == RPL_SENS_VERS_ABONNE : nSens == RPL_SENS_VERS_MAITRE);
        const CFichierDescription* pclDescription = pclPartNouvelle->m_pclDescription;
        const wchar_t* pszFichier = pclDescription->m_sNom.pszGet();
        uint8_t abyGUID[16];
        IdentifiantStructure(piContexte, pszFichier, abyGUID);
        if (pclDescription->m_bGUIDStocke && std::memcmp(abyGUID, pclDescription->m_abyGUID, 16) != 0)
            pclJournalFichier->m_nStructureModifiee = 1;
        // The file's walk (over the records its parents collected, when one
        // of them met only part of its records), the alias the walk reads
        // through, and the relations its records feed.
        const CChampInfo* pclCle = pclAncien->m_pclDescription->__pclCalculeRubriquePremiereCle();
        const wchar_t* pszCle = pclCle ? pclCle->m_sNom.pszGet() : L"";
        const bool bCibles = pclCibles && pclRelations;
        std::unique_ptr<CParcours> pclParcours(bCibles ? pclCibles->pclGetParcours(*pclRelations, pszFichier, pszCle)
                                                       : new CParcours(piContexte, pszFichier, pszCle));
        const wchar_t* pszAlias = bCibles ? pclCibles->pcszGetAlias(*pclRelations, pszFichier) : nullptr;
        // When the walk meets only part of the file's records, its children
        // are walked over what its journaled records select; under a file
        // walked whole nothing is collected, and they are walked whole too.
        std::unique_ptr<CRelationCree> pclChaine;
        if (bCibles && (pclParcours->bSelection() || bFiltreParProcedure(pcl, pszFichier))) {
            pclCibles->MarqueSelection(pszFichier);
            pclChaine.reset(pclCibles->pclCalculeRelations(*pclRelations, pszFichier));
        }
        CAliasLecture clAlias({pclAncien->m_pclDescription, pclPartNouvelle->m_pclDescription, pclJournalFichier},
                              pszAlias);
        if (pcl) {
            pcl->SetVariableFichier(pszFichier);
            pcl->SetVariableAliasSource(pszAlias ? pszAlias : pszFichier);
        }
        CEnregPersistant clImage(pcl);
        for (bool b = pclParcours->bHLitPremier(); b; b = pclParcours->bHLitSuivant()) {
            if (piProgression) piProgression->vRepaint();
            bool bJournaliseEnreg = false;
            switch (eJournaliseEnreg(*pclAncien, *pclPartNouvelle, *pclJournalFichier, clImage, bJournalise,
                                     bJournaliseEnreg)) {
                case 1: break;
                case 2:
                    // The filtering procedure failed: its error stands.
                    if (pcl && pcl->pclGetError()->bEstErreur()) return false;
                    return bErreur(pcl, L"FSA862", 180023);
                default: return false;
            }
            if (bJournaliseEnreg && pclChaine && !pclChaine->bAjouteDansVues()) return false;
        }
        int nErreur = 0;
        if (piContexte && piContexte->vbHStatut(&nErreur, 2000) && nErreur != 0)
            return pcl ? pcl->bCopieErreurMoteur(piContexte) : false;
        if (bJournalise && pclParcours->bSelection() &&
            !bGardeHorsSelection(*pclAncien, *pclPartNouvelle, clAvec, pclParcours->pszGetLecture()))
            return false;
        if (bJournalise && !pclAncien->bAjouteEnregsSupprimes(*pclJournalFichier)) return false;
        pclAncien->VideEnregs();
    }
    clJournal.pclPrepareJournal(-1);
    return clJournal.bValideJournal();
}

}  // namespace

int CFichierSynchroAbonne::s_eCreeJournal(const wchar_t* pszSynchro, const wchar_t* pszRepertoireJournal,
                                          CTString& sJournal, const wchar_t* pszRepertoireSynchro, CTString& sSynchro,
                                          uint32_t nNumeroAbonne, int32_t nSynchroIgnoree,
                                          const CAvecComposanteEtContexteNQ& clAvec,
                                          const CTableRelations* pclRelations, IInfoSynchro* piProgression,
                                          CTableRelationsCibles* pclCibles) {
    if (!bNomAbonneSur(clAvec.pclGetComposante())) return 0;
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    CTString sNouvelleSynchro;
    {
        CFichierSynchroAbonneLecture clLecture(clAvec);
        if (!clLecture.bChargeEntete(pszSynchro, nNumeroAbonne)) return 0;
        if (clLecture.m_tabSynchros.empty()) {
            bErreur(pcl, L"FSA846", 180047, pszSynchro);
            return 0;
        }
        auto pclJournal = std::make_unique<CFichierJournalAbonneEcriture>(clAvec);
        if (!pclJournal->bCreeEntete(clLecture) || !pclJournal->bEcritEntete(pszRepertoireJournal, sJournal)) return 0;
        CFichierSynchroAbonneEcriture clEcriture(clAvec);
        const int32_t nExclu = nSynchroIgnoree != 0 ? nSynchroIgnoree + 1 : -1;
        if (!clEcriture.bCopieEntete(clLecture, nExclu, clLecture.m_stDerniereSynchro, -1) ||
            !clEcriture.bCreeFichierSynchro())
            return 0;
        if (sSynchro.pszGet()[0] == 0)
            // The successor is named with the reader's next number (it holds
            // that number plus one as its own next).
            sSynchro = s_sNomDefaut(pcl ? pcl->sGetAbonneCourant().pszGet() : L"", clEcriture.m_bAbonne,
                                    clLecture.m_nProchaineSynchro);
        sNouvelleSynchro = JoinChemin(pszRepertoireSynchro, sSynchro.pszGet());
        CEcritureGroupeeRPL clGroupe(clAvec.piGetContexteNQ());
        if (!bCreeJournal(*pclJournal, clLecture, clEcriture, clAvec, pclRelations, pclCibles, piProgression) ||
            !clGroupe.bFin(pcl))
            return 0;
        if (!clEcriture.bEcrireFichier(sNouvelleSynchro.pszGet())) return 0;
    }
    // The new file may bear the old one's name: it has then replaced it.
    if (RPL_bMemeNomFichier(sNouvelleSynchro.pszGet(), pszSynchro)) return 1;
    return __s_bSupprimeFichier(pszSynchro, pcl ? pcl->pclGetError() : nullptr, L"FSA858") ? 1 : 2;
}

// ---- Journal play ----

void CErreurRPLNonFatale::Ajoute(CComposanteRPL* pclComposante, INQContextExtended* piContexte,
                                 const wchar_t* pszFichier, const wchar_t* pszTag) {
    if (m_nNiveau < 2) {
        m_nNiveau = 2;
        if (pclComposante) {
            pclComposante->SetErreurPourReplication(pszTag, 180045, pszFichier, L"", L"");
            m_clErreur.RAZ();
            m_clErreur.Copy(pclComposante->pclGetError());
        }
    }
    if (m_clErreur.nGetNbSubError() >= nMAX_SOUS_ERREURS) return;
    CXError clMoteur(nullptr);
    if (const CXError* p = piContexte ? piContexte->vpclGetLastError() : nullptr) clMoteur.Copy(p);
    m_clErreur.AddSubError(&clMoteur);
}

namespace {

// One play: the journal, the new synchronisation state and what the rules
// of conflict read.
struct SJeu {
    CFichierJournalAbonneLecture& clJournal;
    CFichierSynchroAbonneEcriture& clEcriture;
    CComposanteRPL* pcl;
    INQContextExtended* piContexte;
    IInfoSynchro* piProgression;
    CErreurRPLNonFatale& clCollecteur;
    bool bEcritAuMaitre;     // the journal was written at the master
    int32_t nTempsDerniere;  // last synchronisation time of the journal's writer
    int32_t nTempsJournal;   // the journal's synchronisation time
};

bool bErreurMoteur(SJeu& j) { return j.pcl ? j.pcl->bCopieErreurMoteur(j.piContexte) : false; }

// Positions the data file on the local record of a key image: the image's
// first value on the description's first key item. bTrouve and the local
// record's date stamp.
bool bRechercheCourt(SJeu& j, CFichierJournal& clJ, const stENREG_INTERNE* pstCle, bool& bTrouve, int32_t& nDate) {
    bTrouve = false;
    nDate = 0;
    const CChampInfo* pclCle = clJ.__pclCalculeRubriquePremiereCle();
    if (!pclCle && !clJ.m_tabChamps.empty()) pclCle = clJ.m_tabChamps.front();
    if (!pclCle) return bErreur(j.pcl, L"FJ605", 180023);
    if (pstCle->dwTaille < nTAILLE_ENTETE_ENREG + 2) return bErreur(j.pcl, L"FJ1150", 180023);
    CKVBuffer clCorps(0, 256);
    clCorps.SetAll(pstCle->pbyCorps() + 1, pstCle->dwTailleCorps() - 1);
    {
        CKVBuffer clEssai(0, 256);
        clEssai.SetAll(pstCle->pbyCorps() + 1, pstCle->dwTailleCorps() - 1);
        if (!FakeLoadAnyFromBuffer(clEssai)) return bErreur(j.pcl, L"FJ1150", 180034);
    }
    CAny clValeur;
    try {
        clValeur.Deserialise(clCorps);
    } catch (...) {
        return bErreur(j.pcl, L"FJ1150", 180034);
    }
    const wchar_t* pszFichier = clJ.m_sNom.pszGet();
    if (!j.piContexte || !j.piContexte->vbHLitRecherchePremierValeur(pszFichier, pclCle->m_sNom.pszGet(), &clValeur, 0x4000))
        return bErreurMoteur(j);
    int bDehors = 1;
    if (!j.piContexte->vbHEnDehors(&bDehors, pszFichier)) return bErreurMoteur(j);
    if (bDehors) {
        int nErreur = 0;
        if (j.piContexte->vbHStatut(&nErreur, 2000) && nErreur != 0) return bErreurMoteur(j);
        return true;
    }
    stENREG_INTERNE stLocal{};
    if (!clJ.bGetDate(&stLocal)) return false;
    nDate = stLocal.nDate;
    bTrouve = true;
    return true;
}

// The key image joins every collected part with the given kind, in place of
// an equal one.
bool bAjoutParts(const std::vector<CFichierSynchroFichier*>& tabParts, stENREG_INTERNE* pstCle, uint8_t nType) {
    pstCle->SetOperation(nType);
    for (CFichierSynchroFichier* p : tabParts)
        if (!p->bAjout(pstCle, false)) return false;
    return true;
}

// Whether a filtering procedure is consulted for the data file.
bool bProcedureInstallee(const SJeu& j, const wchar_t* pszFichier) {
    return j.pcl && j.pcl->bProcedurePourFichier(pszFichier);
}

// The procedure's answer for the current record: -1 no answer (none
// installed, or it failed), 0 refuse, 1 accept. pszAlias: the record the
// procedure reads the incoming values from (null: the file itself).
int nConsulteProcedure(SJeu& j, const wchar_t* pszFichier, int nOperation, int nSens, int nConflit,
                       const wchar_t* pszAlias = nullptr) {
    if (!bProcedureInstallee(j, pszFichier)) return -1;
    if (!j.pcl->bAppelCallBackKLLightInit(pszFichier, pszAlias)) return -1;
    CComposanteRPL::STVariables& v = j.pcl->stVariables();
    v.nOperation = nOperation;
    v.nSens = nSens;
    v.nConflit = nConflit;
    switch (j.pcl->eAppelCallBackKLLight()) {
        case 2: return 0;
        case 3: return 1;
        default: return -1;
    }
}

// Whether to apply a modification or addition, and the conflict.
// bParMode: a change on both sides decided by the conflict mode (1 the
// master's wins, 2 the subscriber's).
bool bCalculeConflit(const SJeu& j, int& nConflit, bool& bParMode, const stENREG_INTERNE* pstImage, bool bTrouve,
                     int32_t nDateLocale, int nMode) {
    nConflit = 0;
    bParMode = false;
    if (bTrouve && nDateLocale > j.nTempsDerniere) {
        nConflit = 2;
        bParMode = nMode == 1 || nMode == 2;
        if (nMode == 1) return j.bEcritAuMaitre;
        if (nMode == 2) return !j.bEcritAuMaitre;
    }
    if (bTrouve) return nDateLocale < pstImage->nDate;
    if (pstImage->byOperation() != ENREG_MODIF) return true;
    // Modified there, deleted here.
    nConflit = 3;
    return !j.bEcritAuMaitre && pstImage->nDate > j.nTempsDerniere;
}

// pszAlias: the play's alias of the data file, into whose record the
// incoming values are written for the filtering procedure.
bool bJoueAjout(SJeu& j, CFichierJournal& clJ, const std::vector<CFichierSynchroFichier*>& tabParts,
                const stENREG_INTERNE* pstImage, int nMode, bool bExclu, const wchar_t* pszAlias) {
    const wchar_t* pszFichier = clJ.m_sNom.pszGet();
    CEnregPersistant clCle(j.pcl);
    stENREG_INTERNE* pstCle = clJ.__pstEnregCourt(pstImage, clCle);
    if (!pstCle) return false;
    bool bTrouve = false;
    int32_t nDateLocale = 0;
    if (!bRechercheCourt(j, clJ, pstCle, bTrouve, nDateLocale)) return false;
    uint8_t nEtat = pstCle->byOperation();
    if (!bExclu) {
        int nConflit = 0;
        bool bParMode = false;
        bool bApplique = bCalculeConflit(j, nConflit, bParMode, pstImage, bTrouve, nDateLocale, nMode);
        int nReponse = -1;
        const bool bConsulte = pszAlias && bProcedureInstallee(j, pszFichier);
        if (bConsulte) {
            // The alias holds the local record (or an empty one) with the
            // incoming values written over it: the procedure compares it
            // with the file's record, and may change it.
            const bool bRempli = bTrouve ? j.piContexte->vbHCopieEnreg(pszAlias, pszFichier, 0, 0, 0x800)
                                         : j.piContexte->vbHRAZ(pszAlias);
            if (!bRempli) return bErreurMoteur(j);
            if (clJ.nDeduitEnreg(pstImage, pszAlias) < 0) return false;
            nReponse = nConsulteProcedure(j, pszFichier, pstImage->byOperation() == ENREG_AJOUT ? 0 : 16,
                                          j.bEcritAuMaitre ? RPL_SENS_VERS_ABONNE : RPL_SENS_VERS_MAITRE, nConflit,
                                          pszAlias);
        }
        if (nReponse >= 0) bApplique = nReponse == 1;
        if (!bApplique && bParMode && nReponse < 0) {
            // The local change won by the conflict mode: dated after the
            // incoming one, so that it travels back with the next journal
            // and is applied on the other side even when it was the older
            // of the two.
            int32_t nGardee = 0;
            const int32_t nDate = std::max(static_cast<int32_t>(std::time(nullptr)), pstImage->nDate + 1);
            if (!j.piContexte->vbHSetDateReplication(&nGardee, pszFichier, nDate)) return bErreurMoteur(j);
        }
        if (bApplique) {
            if (!bTrouve && !j.piContexte->vbHRAZ(pszFichier)) return bErreurMoteur(j);
            if (bConsulte && clJ.m_bComplet) {
                // What the procedure made of the record is what is written.
                if (!j.piContexte->vbHCopieEnreg(pszFichier, pszAlias, 0, 0, 0x800)) return bErreurMoteur(j);
            } else if (clJ.nDeduitEnreg(pstImage, nullptr) < 0) {
                return false;
            }
            // An addition keeps the identifier it carries (256), inside the
            // writer's range or not: a record of the master, or one
            // recreated after a deletion here, keeps the identifier the
            // other side knows it by, and its links with it. The ranges
            // already keep the two sides from creating the same one.
            const bool bEcrit = bTrouve ? j.piContexte->vbHModifie(pszFichier, 0, 0x100000000400ull)
                                        : j.piContexte->vbHAjoute(pszFichier, 256u | 0x100000000000ull);
            if (!bEcrit) {
                // Only a record held by another user is a failure of its
                // own: it is sent back, and the play goes on.
                int bBlocage = 0;
                if (!j.piContexte->vbHErreurBlocage(&bBlocage) || !bBlocage) return bErreurMoteur(j);
                nEtat = ENREG_ECHEC;
                j.clCollecteur.Ajoute(j.pcl, j.piContexte, pszFichier, bTrouve ? L"FJ664" : L"FJ696");
            } else {
                nEtat = ENREG_INCHANGE;
                if (pstImage->byOrigineDate() == ENREG_DATE_MOTEUR) {
                    int32_t nGardee = pstImage->nDate;
                    if (!j.piContexte->vbHSetDateReplication(&nGardee, pszFichier, pstImage->nDate))
                        return bErreurMoteur(j);
                    pstCle->nDate = nGardee;
                }
            }
        }
    }
    const bool b = bAjoutParts(tabParts, pstCle, nEtat);
    clCle.Libere();
    return b;
}

bool bJoueAjouts(SJeu& j, CFichierJournal& clJ, const std::vector<CFichierSynchroFichier*>& tabParts) {
    const wchar_t* pszFichier = clJ.m_sNom.pszGet();
    int32_t nMode = 0, nSens = RPL_SENS_BIDIRECTIONNEL;
    if (j.pcl) {
        j.pcl->GetInfoReplication(pszFichier, nMode, nSens);
        j.pcl->SetVariableFichier(pszFichier);
        j.pcl->SetVariableAliasSource(pszFichier);
        j.pcl->SetVariableAliasDestination(pszFichier);
    }
    const bool bExclu = j.bEcritAuMaitre ? nSens == RPL_SENS_VERS_MAITRE : nSens == RPL_SENS_VERS_ABONNE;
    // The alias of the data file while its additions are played: a name
    // no other alias of this process takes.
    static std::atomic<unsigned long long> s_nAlias{0};
    wchar_t szAlias[300];
    std::swprintf(szAlias, sizeof(szAlias) / sizeof(szAlias[0]), L"%ls_Vue0x%llX", pszFichier, ++s_nAlias);
    if (!j.piContexte || !j.piContexte->vbHAlias(szAlias, pszFichier, L"*")) return bErreurMoteur(j);
    if (j.pcl) j.pcl->SetVariableAliasSource(szAlias);
    bool bOk = true;
    for (size_t k = 0; bOk && k < clJ.m_tabComplets.nGetNombre(); ++k) {
        if (j.piProgression) j.piProgression->vRepaint();
        const stENREG_INTERNE* pst = clJ.m_tabComplets.pstGet(k);
        const uint8_t nType = pst->byOperation();
        if (nType < ENREG_AJOUT || nType > ENREG_ETAT_MOTEUR) continue;
        bOk = bJoueAjout(j, clJ, tabParts, pst, nMode, bExclu, szAlias);
    }
    // Freed in every case; after a failure the error already set stays.
    const bool bLibere = j.piContexte->vbHFinAlias(szAlias);
    if (j.pcl) {
        j.pcl->SetVariableAliasSource(pszFichier);
        j.pcl->SetVariableAliasDestination(pszFichier);
    }
    if (!bOk) return false;
    if (!bLibere) bErreurMoteur(j);
    // Records whose application failed here earlier: acknowledged with the
    // journal's time, so that their next local change is sent anew.
    for (size_t k = 0; k < clJ.m_tabEchecs.nGetNombre(); ++k) {
        if (j.piProgression) j.piProgression->vRepaint();
        nConsulteProcedure(j, pszFichier, 16, j.bEcritAuMaitre ? RPL_SENS_VERS_ABONNE : RPL_SENS_VERS_MAITRE, 0);
        std::vector<uint8_t> tab;
        RPL_CourtVersEnreg(clJ.m_tabEchecs.pstGet(k), j.nTempsJournal, ENREG_INCHANGE, tab);
        if (!bAjoutParts(tabParts, reinterpret_cast<stENREG_INTERNE*>(tab.data()), ENREG_INCHANGE)) return false;
    }
    return true;
}

bool bJoueSupprs(SJeu& j, CFichierJournal& clJ, const std::vector<CFichierSynchroFichier*>& tabParts) {
    const wchar_t* pszFichier = clJ.m_sNom.pszGet();
    int32_t nMode = 0, nSens = RPL_SENS_BIDIRECTIONNEL;
    if (j.pcl) {
        j.pcl->GetInfoReplication(pszFichier, nMode, nSens);
        j.pcl->SetVariableFichier(pszFichier);
    }
    const int nSensJeu = j.bEcritAuMaitre ? RPL_SENS_VERS_ABONNE : RPL_SENS_VERS_MAITRE;
    for (size_t k = 0; k < clJ.m_tabSupprimes.nGetNombre(); ++k) {
        if (j.piProgression) j.piProgression->vRepaint();
        std::vector<uint8_t> tab;
        RPL_CourtVersEnreg(clJ.m_tabSupprimes.pstGet(k), j.nTempsDerniere, ENREG_INCHANGE, tab);
        auto* pstCle = reinterpret_cast<stENREG_INTERNE*>(tab.data());
        bool bTrouve = false;
        int32_t nDateLocale = 0;
        if (!bRechercheCourt(j, clJ, pstCle, bTrouve, nDateLocale)) return false;
        bool bSupprime = false;
        if (bTrouve) {
            const bool bExclu = j.bEcritAuMaitre ? nSens == RPL_SENS_VERS_MAITRE : nSens == RPL_SENS_VERS_ABONNE;
            int nConflit = 3;
            bool bProcedureSeule = false;
            if (bExclu) {
                bProcedureSeule = true;
            } else if (!j.bEcritAuMaitre) {
                // Mode 0, the most recent stamp: the deletion wins unless the
                // record changed here since the writer's last
                // synchronisation.
                if (nMode == 1 || nMode == 0)
                    bSupprime = !(nDateLocale > j.nTempsDerniere);
                else
                    bSupprime = nMode == 2 || nMode == 3;
            } else {
                if (nMode == 2 || nMode == 0)
                    bSupprime = !(nDateLocale > j.nTempsDerniere);
                else
                    bSupprime = nMode == 1 || nMode == 3;
            }
            if (bSupprime) nConflit = 0;
            const int nReponse = nConsulteProcedure(j, pszFichier, 21, nSensJeu, nConflit);
            if (bProcedureSeule)
                bSupprime = nReponse == 1;
            else if (nReponse >= 0)
                bSupprime = nReponse == 1;
        }
        for (CFichierSynchroFichier* p : tabParts) p->bSupprime(pstCle);
        if (bSupprime && !j.piContexte->vbHSupprime(pszFichier, 0)) return bErreurMoteur(j);
    }
    return true;
}

// One data file per level: its additions, the following files, then its
// deletions (children's deletions before their parents').
bool bJoueUnJournal(SJeu& j, size_t nIndice) {
    if (nIndice >= j.clEcriture.m_tabDescriptions.size()) return true;
    CFichierJournal* pclJ = j.clJournal.pclChargeJournal(static_cast<int>(nIndice), true);
    if (!pclJ) return j.pcl && j.pcl->pclGetError()->bEstErreur() ? false : bErreur(j.pcl, L"FSA830", 180037);
    if (!RPL_bMemeNomFichier(pclJ->m_sNom.pszGet(), j.clEcriture.m_tabDescriptions[nIndice]->m_sNom.pszGet()))
        return bErreur(j.pcl, L"FSA832", 180037);
    std::vector<CFichierSynchroFichier*> tabParts;
    for (CFichierSynchro* pS : j.clEcriture.m_tabSynchros)
        if (nIndice < pS->m_tabFichiers.size()) tabParts.push_back(pS->m_tabFichiers[nIndice]);
    // A journal of the master carrying automatic modification gives the
    // local data file the master's structure before its records are played.
    if (j.clJournal.m_bModifAuto && j.bEcritAuMaitre && !pclJ->bAppliqueModificationAuto()) return false;
    if (pclJ->m_nStructureModifiee) {
        for (CFichierSynchroFichier* p : tabParts) p->ReCree();
    } else if (!bJoueAjouts(j, *pclJ, tabParts)) {
        return false;
    }
    if (!bJoueUnJournal(j, nIndice + 1)) return false;
    return pclJ->m_nStructureModifiee || bJoueSupprs(j, *pclJ, tabParts);
}

bool bJoueJournal(SJeu& j) {
    if (j.pcl) {
        j.pcl->bAppelCallBackKLLightInit(-1, j.bEcritAuMaitre ? RPL_SENS_VERS_ABONNE : RPL_SENS_VERS_MAITRE, 0);
        j.pcl->SetVariableFichier(nullptr);
        j.pcl->stVariables().nNbOperation = static_cast<int32_t>(j.clJournal.nGetNbOperations());
    }
    if (!bJoueUnJournal(j, 0)) return false;
    j.clJournal.pclChargeJournal(-1, false);
    j.clJournal.DechargeJournals();
    return true;
}

// Opens a journal given by its full path.
bool bChargeJournal(CFichierJournalAbonneLecture& cl, const wchar_t* pszJournal) {
    const CTString sRepertoire = CFichierSynchroAbonne::s_sRepertoireDe(pszJournal);
    const wchar_t* pszNom = pszJournal;
    for (const wchar_t* p = pszJournal; *p; ++p)
        if (*p == L'/' || *p == L'\\') pszNom = p + 1;
    return cl.bChargeEntete(sRepertoire.pszGet(), pszNom);
}

}  // namespace

int CFichierSynchroAbonne::s_eJoueJournal(const wchar_t* pszSynchro, const wchar_t* pszJournal,
                                          const wchar_t* pszRepertoireSynchro, uint32_t nNumeroAbonne,
                                          const CAvecComposanteEtContexteNQ& clAvec, IInfoSynchro* piProgression,
                                          CTString& sSynchro, CErreurRPLNonFatale& clCollecteur) {
    if (!bNomAbonneSur(clAvec.pclGetComposante())) return 0;
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    CTString sNouvelle;
    {
        CFichierSynchroAbonneLecture clLecture(clAvec);
        if (!clLecture.bChargeEntete(pszSynchro, nNumeroAbonne)) return 0;
        CFichierJournalAbonneLecture clJournal(clAvec);
        if (!bChargeJournal(clJournal, pszJournal)) return 0;
        if (clLecture.m_bAbonne && clJournal.m_bAbonne) return nRefus(pcl, L"FSA812", 180036);
        if (!clLecture.m_bAbonne && !clJournal.m_bAbonne) return nRefus(pcl, L"FSA814", 180035);
        if (clJournal.m_nNumeroAbonne != clLecture.m_nNumeroAbonne) return nRefus(pcl, L"FSA818", 180015);
        // A journal made before the last one played here (or that one
        // again) would undo later changes.
        if (clJournal.m_stSynchro.nNumero <= clLecture.m_stDerniereSynchro.nNumero ||
            clJournal.m_tabJournaux.size() != clLecture.m_tabDescriptions.size())
            return nRefus(pcl, L"FSA830", 180037);
        CFichierSynchroAbonneEcriture clEcriture(clAvec);
        if (!clEcriture.bCopieEntete(clLecture, -1, clJournal.m_stSynchro, clJournal.m_stDerniereSynchro.nNumero))
            return 0;
        if (sSynchro.pszGet()[0] == 0)
            sSynchro = s_sNomDefaut(pcl ? pcl->sGetAbonneCourant().pszGet() : L"", clEcriture.m_bAbonne,
                                    clLecture.m_nProchaineSynchro);
        sNouvelle = JoinChemin(pszRepertoireSynchro, sSynchro.pszGet());
        SJeu j{clJournal, clEcriture, pcl, clAvec.piGetContexteNQ(), piProgression, clCollecteur,
               !clJournal.m_bAbonne, clJournal.m_stDerniereSynchro.nTemps, clJournal.m_stSynchro.nTemps};
        CEcritureGroupeeRPL clGroupe(clAvec.piGetContexteNQ());
        if (!bJoueJournal(j) || !clGroupe.bFin(pcl) || !clEcriture.bEcrireFichier(sNouvelle.pszGet())) return 0;
    }
    CXError* pclErreur = pcl ? pcl->pclGetError() : nullptr;
    if (!RPL_bMemeNomFichier(sNouvelle.pszGet(), pszSynchro) && !__s_bSupprimeFichier(pszSynchro, pclErreur, L"FSA967"))
        return 2;
    return __s_bSupprimeFichier(pszJournal, pclErreur, L"FSA970") ? 1 : 2;
}

int CFichierSynchroAbonne::s_eCreeAbonneDepuisJournal(const wchar_t* pszJournal, const wchar_t* pszRepertoireSynchro,
                                                      const CAvecComposanteEtContexteNQ& clAvec, CTString& sSynchro,
                                                      CErreurRPLNonFatale& clCollecteur, IInfoSynchro* piProgression) {
    if (!bNomAbonneSur(clAvec.pclGetComposante())) return 0;
    CComposanteRPL* pcl = clAvec.pclGetComposante();
    {
        CFichierJournalAbonneLecture clJournal(clAvec);
        if (!bChargeJournal(clJournal, pszJournal)) return 0;
        if (clJournal.m_bAbonne) return nRefus(pcl, L"FSA586", 180035);
        CFichierSynchroAbonneEcriture clEcriture(clAvec);
        if (!clEcriture.bCreeEnteteDepuisJournal(clJournal) || !clEcriture.bCreeFichierSynchro()) return 0;
        if (sSynchro.pszGet()[0] == 0)
            // The first file of the pair at the subscriber: numbered 0.
            sSynchro = s_sNomDefaut(pcl ? pcl->sGetAbonneCourant().pszGet() : L"", clEcriture.m_bAbonne, 0);
        const CTString sNouvelle = JoinChemin(pszRepertoireSynchro, sSynchro.pszGet());
        SJeu j{clJournal, clEcriture, pcl, clAvec.piGetContexteNQ(), piProgression, clCollecteur,
               true, clJournal.m_stDerniereSynchro.nTemps, clJournal.m_stSynchro.nTemps};
        CEcritureGroupeeRPL clGroupe(clAvec.piGetContexteNQ());
        if (!bJoueJournal(j) || !clGroupe.bFin(pcl) || !clEcriture.bEcrireFichier(sNouvelle.pszGet())) return 0;
    }
    return __s_bSupprimeFichier(pszJournal, pcl ? pcl->pclGetError() : nullptr, L"FSA742") ? 1 : 2;
}
