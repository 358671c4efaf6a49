// The language object of one row of a looper (LOOPER[n]): through it the
// application reaches the row's controls (LOOPER[n].CONTROL, a cell), the
// looper's columns on that row, and the row's width, position, swiping and
// visibility. The row keeps the last control cell it handed out, with one
// reference, and releases it when it makes the next one or goes.
#pragma once
#include <cstdint>

#include "gui/table/LigneTable.h"

class CCelluleZRChamp;
class CChampZoneRepeteeObj;

class CLigneZoneRepetee final : public CLigneTable {
public:
    static constexpr int nID_OBJET = 53;
    static constexpr int nNOM_TYPE = 6180;
    // Swiping switched on for a looper without a swipe option (looper's name).
    static constexpr unsigned nERREUR_BALAYAGE = 10732;
    // The visibility of a row changed in a looper with breaks or several
    // columns of rows.
    static constexpr unsigned nERREUR_VISIBLE = 10439;
    // The position answered for a row out of view.
    static constexpr int nPOS_INVISIBLE = -4000;

    CLigneZoneRepetee(CChampZoneRepeteeObj* pclZR, int64_t nLigne);
    ~CLigneZoneRepetee() override;
    // The factory entry: a row object with no looper and row 0; 0.
    static int32_t hResCreateInstance(void** ppObjet);

    CChampZoneRepeteeObj* pclGetZR() const { return m_pclZR; }
    CCelluleZRChamp* pclGetCelluleTenue() const { return m_pclCellule; }

    int nGetIDObjet() override { return nID_OBJET; }
    int _nvGetNomTypeID() override { return nNOM_TYPE; }
    // A column of the looper: the column itself on the current row, else a
    // cell that goes with its first release; a control: a new cell of that
    // control on this row, which the row keeps; otherwise null.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    CConteneurChamp* pclGetConteneur() override;

    int vnGetProp_X() override;
    int vnGetProp_Y() override;
    int vnGetProp_Largeur() override;
    void xSet_PropLargeur(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropBalayageActif(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBalayageActif(CAny* pclResultat, const STProp* pstProp) override;

private:
    // Whether the object stands for a row (not -1, not the row to be added).
    bool _bAvecLigne() const;
    // The row's display rectangle, (-4000, -4000, 0, 0) out of view.
    void _GetRectLigne(struct tagRECT* prc);
    // A size or position in the caller's units.
    int _nVersUnitesAppelant(int n);

    CChampZoneRepeteeObj* m_pclZR;         // not owned (the table part holds the reference)
    CCelluleZRChamp* m_pclCellule = nullptr;  // one reference
};
