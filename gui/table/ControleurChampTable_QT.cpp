#include "gui/table/ControleurChampTable_QT.h"

#include "gui/champ/TientChamp.h"
#include "gui/controles/Ascenseur.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase.h"
#include "gui/table/ChampTable.h"

CControleurChampTable_QT::CControleurChampTable_QT(CChampTable* pclTable) : CControleurChampListe_QT(pclTable) {}

CChampTable* CControleurChampTable_QT::_pclGetTable() const {
    return m_pclListe ? dynamic_cast<CChampTable*>(m_pclListe) : nullptr;
}

void CControleurChampTable_QT::vPreInitialisation() {
    if (CChampTable* p = _pclGetTable()) p->InitEnCreationAvantLe1erMessage();
}

int CControleurChampTable_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    if (clInfo.m_bHorsZoneClient) {
        STPosLoupe stPos;
        const ENCZone eZone = p->veGetZoneFromPosNCExt(clInfo.m_nX, clInfo.m_nY, &stPos);
        p->vbOnDebutClicZoneNC(eZone, stPos, tagPOINT{clInfo.m_nX, clInfo.m_nY}, clInfo);
        return 0;
    }
    if (_bSurAscenseur(clInfo)) return 0;
    if (_bScrollAuDoigt()) {
        m_clTouchScroller.onBoutonPresse(clInfo.m_nX, clInfo.m_nY);
        return 0;
    }
    p->OnDebutClicTable(clInfo, SCL_CLIENT);
    return 0;
}

int CControleurChampTable_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    if (clInfo.m_bHorsZoneClient) {
        STPosLoupe stPos;
        const ENCZone eZone = p->veGetZoneFromPosNCExt(clInfo.m_nX, clInfo.m_nY, &stPos);
        p->bOnDeplacementSourisZoneNC(eZone, stPos, tagPOINT{clInfo.m_nX, clInfo.m_nY}, 0, 0);
        return 0;
    }
    if (_bSurAscenseur(clInfo)) return 0;
    if (_bScrollAuDoigt() && m_clTouchScroller.bOnDeplacementSouris(clInfo.m_nX, clInfo.m_nY)) return 0;
    p->onMouseLeaveAscenceur();
    p->vOnDeplacementSouris(clInfo.m_pclEvenementNatif && clInfo.bBoutonGaucheEnfonce(), clInfo, SCL_CLIENT);
    return 0;
}

int CControleurChampTable_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    // The mouse interaction state, not the action state
    if (clInfo.m_bHorsZoneClient && p->nGetEtatAction() == 2) {
        p->ChangeEtatAction(0);
        return 0;
    }
    if (_bSurAscenseur(clInfo)) return 0;
    if (_bScrollAuDoigt()) {
        // The tap's code may take the table (and this controller) away.
        p->AddRef();
        if (!m_clTouchScroller.bMouvementEffectif()) p->OnLButtonUpScrollDoigt(clInfo);
        const bool bVivant = p->bVivant();
        if (bVivant) {
            m_clTouchScroller.onBoutonRelache(clInfo.m_nX, clInfo.m_nY);
            if (p->bVivant()) p->ChangeEtatAction(0);
        }
        p->nRelease();
        return 0;
    }
    int bTraite = 0;
    p->OnFinClicTable(clInfo, &bTraite);
    if (bTraite) return 0;
    return CControleurChampListe_QT::veQuandRelacheBoutonGaucheSouris(clInfo);
}

int CControleurChampTable_QT::veQuandPresseBoutonDroitSouris(const CInfoEveSouris& clInfo) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    // In the data area the table's own right button: the column's
    // right-click code, then the context-menu setting, the focus and the
    // selection of the cell or row under the point. Not the left button's
    // handling: a table without context menu keeps its selection, and a
    // right press never starts input.
    if (!clInfo.m_bHorsZoneClient && !_bSurAscenseur(clInfo)) p->OnDebutClicDroitClient(clInfo);
    return 1;
}

int CControleurChampTable_QT::veQuandRelacheBoutonDroitSouris(const CInfoEveSouris& clInfo) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    if (!clInfo.m_bHorsZoneClient) return 1;
    STPosLoupe stPos;
    int nX = clInfo.m_nX;
    ENCZone eZone = p->veGetZoneFromPosNCExt(nX, clInfo.m_nY, &stPos);
    if (eZone == 0 && nX < p->nGetLargeurZoneClient()) {
        // Over the row headers: the zone just right of them.
        nX = p->nGetLargeurEnteteLigne() + 1;
        eZone = p->veGetZoneFromPosNCExt(nX, clInfo.m_nY, &stPos);
    }
    p->vbOnFinClicDroitZoneNC(eZone, stPos, tagPOINT{nX, clInfo.m_nY});
    return 0;
}

int CControleurChampTable_QT::veQuandEvenementTimer(const CInfoEveTimer& clInfo) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    if (clInfo.m_nIdTimer >= 0 && clInfo.m_nIdTimer == p->nGetIdTimerLectureSql()) p->_OnReadEnregSqlTable();
    return 0;
}

int CControleurChampTable_QT::veQuandScrollVertical(int nCode) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    if (p->vbModeRotation90()) {
        p->__Rot90_onVScroll(static_cast<unsigned long>(nCode), 0);
        return 0;
    }
    return CControleurChampListe_QT::veQuandScrollVertical(nCode);
}

int CControleurChampTable_QT::veQuandScrollHorizontal(int nCode) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    if (p->vbModeRotation90()) {
        p->_onScrollData(nCode, 0);
        return 0;
    }
    if (p->bModeRecherche()) p->_DesactiveModeRecherche();
    return CControleurChampListe_QT::veQuandScrollHorizontal(nCode);
}

int CControleurChampTable_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    CChampTable* p = _pclGetTable();
    if (!p) return 1;
    // A key the table took is accepted here (1); the others go on to the
    // parent widgets and the window (0).
    CTientChamp clGarde(p);
    if (p->GereKeyDownAvantAncetre(clInfo)) return 1;
    if (!clGarde.bVivant()) return 0;
    // A character typed on the table (Space excepted: the check boxes' key)
    // searches its column by typing: the table moves to the matching row.
    const wchar_t c = _scCaractereTape(clInfo, true);
    if (!c || p->nListeOccurrence() <= 0) return 0;
    p->nGestionRechAutoClavier(c);
    return 1;
}

int CControleurChampTable_QT::eOnKVResizeColTable(int nPos, int nColonne) {
    CChampTable* p = _pclGetTable();
    if (!p || nColonne < 0 || nColonne > p->nGetNbColonne() - 1) return 0;
    const bool bAvant = p->vbAscenceurHNeeded();
    p->OnResizeColTableFromUser(nPos, nColonne);
    p->UpdateGeometryAscenceurH();
    p->UpdateGeometryAscenceurV();
    const bool bApres = p->vbAscenceurHNeeded();
    CAscenseur* pclBarre = p->pclGetAscenseurH();
    if (pclBarre && bAvant != bApres) {
        const int nHauteurBarre = p->vnGetHauteurAscenceurH();
        p->SetHauteurClientTable(p->nGetHauteurClientTable() + (bApres ? -nHauteurBarre : nHauteurBarre));
    }
    return 0;
}

int CControleurChampTable_QT::eOnKVTriColTable(int nColonne, int nOrdre) {
    if (CChampTable* p = _pclGetTable()) p->OnTrieColTableFromUser(nColonne - 1, nOrdre);
    return 0;
}

CControleurBase* CChampTable::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurChampTable_QT(this) : nullptr;
}
