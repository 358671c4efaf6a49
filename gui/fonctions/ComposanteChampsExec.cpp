// The language's run-time controls: ChampCree creates a control, a table
// column or a tab pane while the program runs, ChampClone duplicates one by
// writing it to a buffer and reading it back, ChampSupprime removes one.
// Every failure raises the module's error and answers null; nothing is
// created then.
#include <QWidget>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/fonctions/AppelFonction.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
// ---- Table columns made at run time ----
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace champs_exec {

// Errors of the run-time controls (their arguments in brackets).
constexpr unsigned OBJERR_NOM_UTILISE = 10122;          // (name)
constexpr unsigned OBJERR_SANS_NOM = 10125;             // (0)
constexpr unsigned OBJERR_NON_CLONABLE = 10462;         // (name)
constexpr unsigned OBJERR_CONTENEUR_CLONE = 10469;      // (container part, source name)
constexpr unsigned OBJERR_CONTENEUR_INTROUVABLE = 10650;  // (container, short name)
constexpr unsigned OBJERR_SANS_CONTENEUR = 10651;       // (name)
constexpr unsigned OBJERR_COLONNE_SANS_TABLE = 10652;   // (name)
constexpr unsigned OBJERR_PAS_UNE_TABLE = 10653;        // (table)
constexpr unsigned OBJERR_ONGLET_INTROUVABLE = 10654;   // (name)
constexpr unsigned OBJERR_VOLETS_MDI = 10702;           // (name)
constexpr unsigned OBJERR_TYPE_ABSENT = 10012;          // the factory's: no class for the type (the id)
constexpr unsigned OBJERR_TYPE_NON_CREABLE = 10649;     // (the type id)

// Type ids of the module that the language codes reach.
constexpr int nID_SAISIE = 2, nID_IMAGE = 8, nID_TABLE = 9, nID_COMBO = 14, nID_COLONNE = 56, nID_VOLET = 57;
constexpr int nID_COLONNE_LANGAGE = 110;
// ---- The looper, which takes controls in its rows, not columns ----
constexpr int nID_ZONE_REPETEE = 30;

// The edit kind of a language edit code (20001 to 20006), -1 for any other.
int eGetTypeSaisieFromTypeKL(int nCode) {
    switch (nCode) {
        case 20001: return 0;
        case 20002: return 2;
        case 20003: return 3;
        case 20004: return 1;
        case 20005: return 4;
        case 20006: return 5;
        default: return -1;
    }
}

// A language type code made a module type id, with the extra information
// the code carries (combo with edit, edit kind, image click handling).
int nTypeKLVersPropType(int nCode, STInfoSupplCreationExec& st) {
    if (nCode == 10001 || nCode == 10002) {
        st.nAvecSaisie = nCode == 10001 ? 1 : 0;
        return nID_COMBO;
    }
    if (eGetTypeSaisieFromTypeKL(nCode) >= 0) {
        st.nTypeSaisie = eGetTypeSaisieFromTypeKL(nCode);
        return nID_SAISIE;
    }
    if (nCode == 30001) {
        st.nGestionClic = 1;
        return nID_IMAGE;
    }
    return nCode;
}

constexpr auto pclObjetDe = appel_fonction::pclObjetDeInterface;

// The interface handed to the machine for an object, without a reference
// of its own: the machine copies the result and takes its own reference
// when it keeps it; the object lives in its container (or its tab control).
IObjetAPCode* piInterfaceDe(CObjetAPCodeOBJ* pcl) {
    if (!pcl) return nullptr;
    IObjetAPCodeOBJ* pi = pcl->PIGetObjetAPCodeOBJ();
    if (pi) pi->vRelease();
    return static_cast<IObjetAPCode*>(static_cast<void*>(pi));
}

// A qualified name split at its last ".": the container part and the short
// name; false when the name has no ".".
bool bSepareNom(const wchar_t* pszNom, CTString& sConteneur, CTString& sCourt) {
    const std::wstring s = pszNom ? pszNom : L"";
    const size_t n = s.rfind(L'.');
    if (n == std::wstring::npos) {
        sConteneur.Set(L"");
        sCourt.Set(s.c_str());
        return false;
    }
    sConteneur.Set(s.substr(0, n).c_str());
    sCourt.Set(s.substr(n + 1).c_str());
    return true;
}

// The object of a name, seen from the running code: the call's machine
// resolves it first (IVM 390); else the running object's own lookup by
// name, then the open windows.
CObjetAPCodeOBJ* pclResoutNom(CComposanteOBJ* pclModule, const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    STKLAppel* pstAppel = pclModule->pstGetAppel();
    if (pstAppel && pstAppel->piVM)
        if (CObjetAPCodeOBJ* pcl = pclObjetDe(pstAppel->piVM->piGetObjetParNomComplet(pszNom))) return pcl;
    if (CObjetAPCodeOBJ* pclAppelant = OBJ_pclGetObjetCodeEnCours())
        if (CObjetAPCodeOBJ* pcl = pclAppelant->vpclGetObjetAPCodeOBJFromName(pszNom, 2)) return pcl;
    return pclModule->pclGetFenPrincipaleFromName(pszNom, nullptr);
}

// A language coordinate converted by the window of the container (as it
// is when there is none, and -1 kept for "not set" when asked).
int nConvertKLVersAPISelonConteneur(CConteneurChamp* pclConteneur, int nValeur) {
    CFenPrincipale* pclFen = pclConteneur ? pclConteneur->pclGetFenPrincipaleConteneur() : nullptr;
    return pclFen ? pclFen->nConvertCODEKLVersAPI(nValeur, 0) : nValeur;
}

// The control's clone (mode 0): the source written to a buffer and read back
// into the target container under the new name, built on screen next to
// the source, with its position and size. Null with the error set.
struct STInfoCreeClone {
    CConteneurChamp* pclConteneur = nullptr;  // null: the source's container
    const wchar_t* pszNom = nullptr;          // null: keep the name
    int nX = -1, nY = -1;                     // -1: keep
    int nMode = 0;
    QWidget* pParent = nullptr;               // null: the source widget's parent
    CChamp* pclChampParent = nullptr;
};

CChamp* pclCreeClone(CChamp* pclSource, const STInfoCreeClone& st, CXError* pclErreur) {
    CChamp* pclClone = nullptr;
    CConteneurChamp* pclCible = nullptr;
    try {
        // 1. The source's record.
        CKVBuffer clBuffer;
        pclSource->_vSerialize(clBuffer, COptionsSerializeObj{});
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        // 2. The target, where the new name must be free.
        if (!pclSource->pclGetConteneur()) return nullptr;
        pclCible = st.pclConteneur ? st.pclConteneur : pclSource->pclGetConteneur();
        const wchar_t* pszNom = st.pszNom ? st.pszNom : pclSource->pszGetName();
        if (pszNom && *pszNom && pclCible->pclGetChampFromName(pszNom)) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo1, OBJERR_NOM_UTILISE, pszNom);
            return nullptr;
        }
        // 3. One control read into the target, not registered by name yet:
        //    it still bears the source's name.
        const int nNombre = pclCible->nGetNbChamp();
        pclClone = pclCible->xpclDeserialiseUnChamp(
            clBuffer, CConteneurChamp::DESERIAL_SANS_NOM | CConteneurChamp::DESERIAL_COPIE, nNombre + 1);
        if (!pclClone) return nullptr;
        // 4. Its origin: the source's own origin when the source is a clone.
        //    Otherwise the name the clone bears yet (the source's) and the
        //    source's identifier.
        const wchar_t* pszOrigine = pclSource->vpszGetNomOrigineClone();
        if (pszOrigine && *pszOrigine)
            pclClone->SetNomOrigneClonage(pszOrigine, pclSource->qwGetTagOrigineClone());
        else
            pclClone->SetNomOrigneClonage(pclClone->pszGetName(), pclSource->qwGetID());
        // 5. Parent control, name, lookup by name.
        if (st.pclChampParent) pclClone->SetChampParentDirect(st.pclChampParent);
        if (st.pszNom) pclClone->SetName(st.pszNom);
        pclClone->SetCreeParProgramme(true);
        pclCible->AddChampToTableRechAnyChild(pclClone);
        // 7. Position, tab order after every other, on top of the z-order.
        if (st.nX != -1 && st.nY != -1) pclClone->SetPositionInitiale(st.nX, st.nY);
        pclClone->SetTabOrderDirect(pclCible->_nGetMaxTabOrder() + 1);
        pclClone->_SetZOrderInternal(nNombre + 1, 0);
        // 8. On screen, visible when the source shows.
        QWidget* pParent = st.pParent;
        if (!pParent && pclSource->bVivant())
            if (QWidget* pSource = pclSource->pGetFenetre()) pParent = pSource->parentWidget();
        CTString sErreur;
        const bool bVisible = pclSource->bIsVisible();
        pclClone->SetVisibleInitialDirect(bVisible);
        if (!pclClone->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, &sErreur, nullptr)) {
            if (pclErreur)
                pclErreur->SetUserError(&gstMyModuleInfo1, 10023, pclClone->pszGetName(), sErreur.pszGet());
            pclCible->DelChampRecursif(pclClone);
            return nullptr;
        }
        // 9. What the record does not carry, the orders on screen, fonts.
        pclClone->vCopiePropNonSerialApresClonage(pclSource);
        pclCible->UpdateQTZOrder();
        pclCible->MAJOrdreTabulationQT();
        pclClone->vDiscardFontCache();
        // 10. The source's size at the clone's place; the anchoring
        //     reference keeps the source's offset.
        const int nX = pclClone->nGetPosXInitial(), nY = pclClone->nGetPosYInitial();
        pclClone->SetPosition(nX, nY);
        pclClone->SetPositionRefAncrage(nX + pclSource->nGetPosXRefAncrage() - pclSource->nGetPosX(),
                                        nY + pclSource->nGetPosYRefAncrage() - pclSource->nGetPosY(), 0);
        pclClone->vSetSize_AvecAncrageEx(pclSource->nGetLargeur(), pclSource->nGetHauteur(), 1);
        pclClone->SetTailleRefAncrage(pclSource->nGetLargeurRefAncrage(), pclSource->nGetHauteurRefAncrage(), 0);
        // 11. The opening configuration.
        pclClone->vRestaureConfigurationOuverture();
        return pclClone;
    } catch (const CXError& e) {
        if (pclErreur) pclErreur->Copy(e);
        if (pclClone && pclCible && pclCible->bChampDansConteneur(pclClone)) pclCible->DelChampRecursif(pclClone);
        return nullptr;
    }
}

}  // namespace champs_exec

using namespace champs_exec;

// ---------------------------------------------------------------------------
// Finding the container of a new control

CConteneurChamp* CComposanteOBJ::pclGetconteneurChampCree(const wchar_t* pszNom, CTString* psNomCourt,
                                                         CInfoCreationFen* pclInfo, CObjetAPCodeOBJ** ppclTable) {
    if (ppclTable) *ppclTable = nullptr;
    CTString sConteneur, sCourt;
    CConteneurChamp* pclConteneur = nullptr;
    if (bSepareNom(pszNom, sConteneur, sCourt)) {
        CObjetAPCodeOBJ* pcl = pclResoutNom(this, sConteneur.pszGet());
        if (!pcl) {
            RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_INTROUVABLE, sConteneur.pszGet(), sCourt.pszGet());
            return nullptr;
        }
        CChamp* pclChamp = pcl->pclCastToChamp();
        // Every table kind but the looper takes a column.
        if (pclChamp && pcl->vpclCastToChampTable() && static_cast<int>(pclChamp->dwGetId()) != nID_ZONE_REPETEE) {
            // A table takes a column instead.
            if (ppclTable) *ppclTable = pcl;
            if (psNomCourt) psNomCourt->Set(sCourt.pszGet());
            return nullptr;
        }
        pclConteneur = pclChamp ? pclChamp->vpclGetConteneurFils() : pcl->vpclCastToConteneurChamps();
        if (!pclConteneur) {
            RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_INTROUVABLE, sConteneur.pszGet(), sCourt.pszGet());
            return nullptr;
        }
    } else {
        // The window or control whose code runs: a window holds the new
        // control, a control its own container (an internal window control
        // the container of its window).
        CObjetAPCodeOBJ* pclAppelant = OBJ_pclGetObjetCodeEnCours();
        if (pclAppelant) {
            if (CChamp* pclChamp = pclAppelant->pclCastToChamp())
                pclConteneur = pclChamp->vpclCastToFenetreInterne() ? pclChamp->vpclGetConteneurFils()
                                                                    : pclChamp->pclGetConteneur();
            else
                pclConteneur = pclAppelant->vpclCastToConteneurChamps();
        }
        if (!pclConteneur) {
            RaiseError(&gstMyModuleInfo1, OBJERR_SANS_CONTENEUR, pszNom ? pszNom : L"");
            return nullptr;
        }
    }
    QWidget* pParent = pclConteneur->vhGetParentPourClonage();
    if (!pParent) {
        RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_INTROUVABLE, sConteneur.pszGet(), sCourt.pszGet());
        return nullptr;
    }
    if (pclInfo) *pclInfo = CInfoCreationFen(pParent);
    if (psNomCourt) psNomCourt->Set(sCourt.pszGet());
    return pclConteneur;
}

void CComposanteOBJ::PrepareInfoSupplCreationExec(STInfoSupplCreationExec& st, CConteneurChamp* pclConteneur, int nX,
                                                  int nY, int nLargeur, int nHauteur, int bVisible) {
    st = STInfoSupplCreationExec{};
    st.nX = nConvertKLVersAPISelonConteneur(pclConteneur, nX);
    st.nY = nConvertKLVersAPISelonConteneur(pclConteneur, nY);
    st.nLargeur = nConvertKLVersAPISelonConteneur(pclConteneur, nLargeur);
    st.nHauteur = nConvertKLVersAPISelonConteneur(pclConteneur, nHauteur);
    st.bVisible = bVisible;
    st.bNePasAjouter = 0;
}

// ---------------------------------------------------------------------------
// Columns and panes

// ---- A column made in a table at run time ----
CObjetAPCodeOBJ* CComposanteOBJ::_pclCreeColonneExec(const wchar_t* pszNom, int nType) {
    CTString sTable, sColonne;
    if (!bSepareNom(pszNom, sTable, sColonne)) {
        RaiseError(&gstMyModuleInfo1, OBJERR_COLONNE_SANS_TABLE, pszNom ? pszNom : L"");
        return nullptr;
    }
    CObjetAPCodeOBJ* pcl = pclResoutNom(this, sTable.pszGet());
    if (!pcl) {
        RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_INTROUVABLE, sTable.pszGet(), sColonne.pszGet());
        return nullptr;
    }
    CChampTable* pclTable = pcl->vpclCastToChampTable();
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, OBJERR_PAS_UNE_TABLE, sTable.pszGet());
        return nullptr;
    }
    // The column's kind from the language code: the column code and the
    // edit codes an edit column, the combo codes a combo column, any other
    // code a column type as it stands.
    const bool bCodeSaisie = eGetTypeSaisieFromTypeKL(nType) >= 0;
    const bool bCodeCombo = nType == 10001 || nType == 10002;
    const int nTypeColonne = nType == nID_COLONNE || bCodeSaisie ? nID_SAISIE : bCodeCombo ? nID_COMBO : nType;
    if (!CColonneDeTable::sbTypeEstValide(nTypeColonne)) {
        RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_INTROUVABLE, sTable.pszGet(), sColonne.pszGet());
        return nullptr;
    }
    // A column goes after the other columns, before the automatic attributes
    // (the table inserts it there when it has some).
    CColonneDeTable* pclColonne = pclTable->ColonneAjoute(sColonne.pszGet(), nTypeColonne);
    if (!pclColonne) {
        RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_INTROUVABLE, sTable.pszGet(), sColonne.pszGet());
        return nullptr;
    }
    CChamp* pclChamp = pclColonne->pclGetChamp();
    if (bCodeCombo)
        if (CChampCombo* pclCombo = dynamic_cast<CChampCombo*>(pclChamp))
            pclCombo->SetAvecSaisie(nType == 10001 ? 1 : 0);
    // Every edit code gives the column's edit control input type 1,
    // whichever kind the code gives an edit control of its own.
    if (bCodeSaisie)
        if (CSaisie* pclSaisie = dynamic_cast<CSaisie*>(pclChamp)) pclSaisie->SetTypeSaisie(TYPESAISIE_NUMERIQUE);
    // The column carries no mark of its own: its control is marked as made
    // by the program.
    if (pclChamp) pclChamp->SetCreeParProgramme(true);
    // The column's initialisation code may close the window or delete the
    // column: the table is held over it, and the column answered only when
    // both are still there.
    CObjet* pclTenue = static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclTable));
    pclTenue->AddRef();
    pclTable->onPostCreationColonneExec(pclColonne);
    const bool bReste = pclTable->bVivant() && pclTable->nGetNumColFromPCColonne(pclColonne) >= 0;
    pclTenue->nRelease();
    return bReste ? pclColonne : nullptr;
}

CVoletBase* CComposanteOBJ::_pclCreeVoletExec(const wchar_t* pszOnglet) {
    CObjetAPCodeOBJ* pcl = pclResoutNom(this, pszOnglet);
    CChampAVoletBase* pclOnglet = pcl ? pcl->vpclCastToChampAVoletBase() : nullptr;
    if (!pclOnglet) {
        RaiseError(&gstMyModuleInfo1, OBJERR_ONGLET_INTROUVABLE, pszOnglet ? pszOnglet : L"");
        return nullptr;
    }
    if (pclOnglet->vbEstVoletMDI()) {
        RaiseError(&gstMyModuleInfo1, OBJERR_VOLETS_MDI, pszOnglet);
        return nullptr;
    }
    CVoletBase* pclVolet = pclOnglet->vpclCreeVolet(CChampAVoletBase::CREE_DEFAUT);
    if (!pclVolet) {
        RaiseError(&gstMyModuleInfo1, OBJERR_ONGLET_INTROUVABLE, pszOnglet);
        return nullptr;
    }
    // The list takes the creation reference.
    if (!pclOnglet->_AjouteVolet(pclVolet, 1)) {
        pclVolet->nRelease();
        return nullptr;
    }
    pclOnglet->Invalidate(nullptr, 0);
    return pclVolet;
}

CVoletBase* CComposanteOBJ::_pclCloneVolet(CVoletBase* pclSource, const wchar_t* pszTexte) {
    CChampAVoletBase* pclOnglet = pclSource->pclGetChampAVoletParent();
    if (!pclOnglet) return nullptr;
    pclOnglet->AddRef();
    CVoletBase* pclVolet = nullptr;
    try {
        CKVBuffer clBuffer;
        pclSource->_vSerialize(clBuffer);
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        pclVolet = pclOnglet->vpclCreeVolet(CChampAVoletBase::CREE_DEFAUT);
        if (pclVolet) {
            pclVolet->_vDeserialize(clBuffer);
            // Panes are addressed by number: the text is the caption.
            pclVolet->SetLibelleDirect(pszTexte);
            if (!pclOnglet->_AjouteVolet(pclVolet, 1)) {
                pclVolet->nRelease();
                pclVolet = nullptr;
            } else {
                pclVolet->SetRectInitial(pclSource->rcGetRefAncrage());
            }
        }
    } catch (const CXError& e) {
        if (pclVolet) pclVolet->nRelease();
        pclVolet = nullptr;
        RaiseErrorCopy(&e);
    }
    if (pclVolet) {
        // Every control of the new pane runs its initialisation code, then
        // its post-initialisation.
        CTTableauPtr<CChamp> tab;
        pclVolet->ChampGetListeTousLesChampsFils(tab);
        CChampsTenus clChamps(tab);
        for (CChamp* pcl : clChamps) pcl->vExecutePCodeInit(1);
        for (CChamp* pcl : clChamps) pcl->InitApresPCodeInit();
        pclOnglet->Invalidate(nullptr, 0);
    }
    pclOnglet->nRelease();
    return pclVolet;
}

CObjetAPCodeOBJ* CComposanteOBJ::_pclCloneColonne(CColonneDeTable* pclSource, const wchar_t* pszNom) {
    CChampTable* pclTable = pclSource->pclGetTable();
    if (!pclTable) {
        RaiseError(&gstMyModuleInfo1, OBJERR_NON_CLONABLE, pclSource->pszGetName());
        return nullptr;
    }
    if (pclTable->pclGetColonneByName(pszNom)) {
        RaiseError(&gstMyModuleInfo1, OBJERR_NOM_UTILISE, pszNom);
        return nullptr;
    }
    // The table is held over the copy and the column's initialisation code,
    // which may close the window or delete the column.
    CObjet* pclTenue = static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclTable));
    pclTenue->AddRef();
    CColonneDeTable* pclColonne = nullptr;
    bool bErreurLevee = false;
    try {
        CKVBuffer clBuffer;
        pclSource->_vSerialize(clBuffer);
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        pclColonne = pclTable->ColonneAjoute(pszNom, pclSource->nGetType());
        if (pclColonne) {
            pclColonne->_vDeserialize(clBuffer);
            pclColonne->SetName(pszNom);
            pclColonne->SetTable(pclTable);
        }
    } catch (const CXError& e) {
        RaiseErrorCopy(&e);
        bErreurLevee = true;
        if (pclColonne) {
            const int n = pclTable->nGetNumColFromPCColonne(pclColonne);
            if (n >= 0) pclTable->ColonneSupprime(n);
        }
        pclColonne = nullptr;
    }
    if (!pclColonne) {
        if (!bErreurLevee) RaiseError(&gstMyModuleInfo1, OBJERR_NON_CLONABLE, pclSource->pszGetName());
        pclTenue->nRelease();
        return nullptr;
    }
    if (CChamp* pclChamp = pclColonne->pclGetChamp()) pclChamp->SetCreeParProgramme(true);
    pclTable->onPostCreationColonneExec(pclColonne);
    const bool bReste = pclTable->bVivant() && pclTable->nGetNumColFromPCColonne(pclColonne) >= 0;
    pclTenue->nRelease();
    return bReste ? pclColonne : nullptr;
}

void CComposanteOBJ::_DeleteColonne(CColonneDeTable* pclColonne) {
    CChampTable* pclTable = pclColonne->pclGetTable();
    if (!pclTable) return;
    // The table's own removal takes the column's creation index (its display
    // number differs once columns have moved).
    const int nIndice = pclTable->nGetNumColFromPCColonne(pclColonne);
    if (nIndice < 0) return;
    CObjet* pclTenue = static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclTable));
    pclTenue->AddRef();
    CFenPrincipale* pclFen = pclTable->_vpclGetFenPrincipale();
    pclTable->ColonneSupprime(nIndice);
    if (pclFen) pclFen->VideChacheVM();
    if (pclTable->bVivant()) pclTable->Invalidate(nullptr, 0);
    pclTenue->nRelease();
}

// ---------------------------------------------------------------------------
// The language functions

IObjetAPCode* CComposanteOBJ::ChampCree(const wchar_t* pszNom, int nType, int nX, int nY, int nLargeur, int nHauteur,
                                        int bVisible) {
    return _piChampCree(pszNom, nType, nX, nY, nLargeur, nHauteur, bVisible);
}

IObjetAPCode* CComposanteOBJ::_piChampCree(const wchar_t* pszNom, int nType, int nX, int nY, int nLargeur,
                                           int nHauteur, int bVisible) {
    // 1. The machine may refuse creating objects in the current call.
    STKLAppel* pstAppel = pstGetAppel();
    if (pstAppel && pstAppel->piVM && pstAppel->piVM->nVerifieCreationObjet() != 0) return nullptr;
    // 2. Reports do not exist in this module: no caller is one.
    // 3. Columns and panes.
    if (nType == nID_COLONNE_LANGAGE || nType == nID_COLONNE) return piInterfaceDe(_pclCreeColonneExec(pszNom, nType));
    if (nType == nID_VOLET) return piInterfaceDe(_pclCreeVoletExec(pszNom));
    // 4. The container, or a table that takes a column.
    CTString sCourt;
    CInfoCreationFen clInfo;
    CObjetAPCodeOBJ* pclTable = nullptr;
    CConteneurChamp* pclConteneur = pclGetconteneurChampCree(pszNom, &sCourt, &clInfo, &pclTable);
    if (pclTable) return piInterfaceDe(_pclCreeColonneExec(pszNom, nType));
    if (!pclConteneur) return nullptr;
    // 5. and 6. The extra information, the type id, the creation.
    STInfoSupplCreationExec st;
    PrepareInfoSupplCreationExec(st, pclConteneur, nX, nY, nLargeur, nHauteur, bVisible);
    const int nId = nTypeKLVersPropType(nType, st);
    _CXErrorModule<1> clErreur;
    CChamp* pclChamp = pclConteneur->pclCreeunChampExec(nId, sCourt.pszGet(), clInfo, &st, &clErreur);
    if (!pclChamp) {
        // A type id the module declares but whose class it does not carry
        // (the factory's 10012) is a type that is not an available control.
        if (clErreur.bEstErreur() && clErreur.nGetUserErrorCode() == OBJERR_TYPE_ABSENT)
            RaiseError(&gstMyModuleInfo1, OBJERR_TYPE_NON_CREABLE, nId);
        else if (clErreur.bEstErreur())
            RaiseErrorCopy(&clErreur);
        return nullptr;
    }
    return piInterfaceDe(pclChamp);
}

IObjetAPCode* CComposanteOBJ::ChampClone(IObjetAPCode* piSource, const wchar_t* pszNom, int nX, int nY) {
    CObjetAPCodeOBJ* pclSource = pclObjetDe(piSource);
    if (!pclSource) {
        RaiseError(&gstMyModuleInfo1, OBJERR_NON_CLONABLE, pszNom ? pszNom : L"");
        return nullptr;
    }
    CTString sConteneur, sCourt;
    const bool bQualifie = bSepareNom(pszNom, sConteneur, sCourt);
    // A pane: the text is its caption and cannot name a container.
    if (CVoletBase* pclVolet = pclSource->vpclCastToVoletBase()) {
        if (bQualifie) {
            RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_CLONE, sConteneur.pszGet(), pclSource->pszGetName());
            return nullptr;
        }
        return piInterfaceDe(_pclCloneVolet(pclVolet, pszNom));
    }
    if (!pszNom) {
        RaiseError(&gstMyModuleInfo1, OBJERR_SANS_NOM, 0);
        return nullptr;
    }
    // A table column: copied in its own table, under a short name.
    if (CColonneDeTable* pclColonne = pclSource->pclCastToColonneDeTable()) {
        if (bQualifie) {
            RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_CLONE, sConteneur.pszGet(), pclSource->pszGetName());
            return nullptr;
        }
        return piInterfaceDe(_pclCloneColonne(pclColonne, pszNom));
    }
    CChamp* pclChamp = pclSource->pclCastToChamp();
    if (!pclChamp) {
        RaiseError(&gstMyModuleInfo1, OBJERR_NON_CLONABLE, pclSource->pszGetName());
        return nullptr;
    }
    // A qualified name names the target container.
    CConteneurChamp* pclCible = nullptr;
    if (bQualifie) {
        CObjetAPCodeOBJ* pcl = pclResoutNom(this, sConteneur.pszGet());
        CChamp* pclC = pcl ? pcl->pclCastToChamp() : nullptr;
        pclCible = pclC ? pclC->vpclGetConteneurFils() : (pcl ? pcl->vpclCastToConteneurChamps() : nullptr);
        if (!pclCible) {
            RaiseError(&gstMyModuleInfo1, OBJERR_CONTENEUR_CLONE, sConteneur.pszGet(), pclSource->pszGetName());
            return nullptr;
        }
    }
    CFenPrincipale* pclFen = pclChamp->_vpclGetFenPrincipale();
    if (!pclFen) {
        RaiseError(&gstMyModuleInfo1, OBJERR_NON_CLONABLE, pclSource->pszGetName());
        return nullptr;
    }
    STInfoCreeClone st;
    st.pclConteneur = pclCible;
    st.pszNom = sCourt.pszGet();
    st.nX = nX == -1 ? -1 : pclFen->nConvertCODEKLVersAPI(nX, 0);
    st.nY = nY == -1 ? -1 : pclFen->nConvertCODEKLVersAPI(nY, 0);
    st.nMode = 0;
    st.pParent = pclCible ? pclCible->vhGetParentPourClonage() : nullptr;
    _CXErrorModule<1> clErreur;
    CChamp* pclClone = pclCreeClone(pclChamp, st, &clErreur);
    if (!pclClone) {
        if (clErreur.bEstErreur()) RaiseErrorCopy(&clErreur);
        return nullptr;
    }
    pclClone->vExecutePCodeInit(1);
    pclClone->InitApresPCodeInit();
    return piInterfaceDe(pclClone);
}

void CComposanteOBJ::ChampSupprime(IObjetAPCode* piObjet) { _nChampSupprime(piObjet); }

int CComposanteOBJ::_nChampSupprime(IObjetAPCode* piObjet) {
    CObjetAPCodeOBJ* pclObjet = pclObjetDe(piObjet);
    if (!pclObjet) return 0;
    // A pane goes with its controls.
    if (CVoletBase* pclVolet = pclObjet->vpclCastToVoletBase()) {
        CChampAVoletBase* pclOnglet = pclVolet->pclGetChampAVoletParent();
        if (!pclOnglet) return 0;
        CFenPrincipale* pclFen = pclOnglet->_vpclGetFenPrincipale();
        pclOnglet->AddRef();
        CTTableauPtr<CChamp> tab;
        pclVolet->ChampGetListeChampsFilsDirect(tab);
        {
            CChampsTenus clChamps(tab);
            for (CChamp* pcl : clChamps)
                if (pclFen) pclFen->DelChampExec(pcl);
        }
        const int nIndice = pclOnglet->nGetNumVoletFromPtr(pclVolet);
        if (nIndice >= 0) pclOnglet->SupprimeVolet(nIndice);
        pclOnglet->Invalidate(nullptr, 0);
        pclOnglet->nRelease();
        return 1;
    }
    if (CColonneDeTable* pclColonne = pclObjet->pclCastToColonneDeTable()) {
        if (!pclColonne->pclGetTable()) return 0;
        _DeleteColonne(pclColonne);
        return 1;
    }
    // A control of a window; the window ends the code the control runs
    // before it goes.
    CChamp* pclChamp = pclObjet->pclCastToChamp();
    CFenPrincipale* pclFen = pclChamp ? pclChamp->_vpclGetFenPrincipale() : nullptr;
    if (!pclFen) return 0;
    pclFen->DelChampExec(pclChamp);
    return 1;
}
