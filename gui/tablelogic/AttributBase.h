// An attribute of a table or a looper: a column that is not shown and keeps
// one value per row for a property of a control placed on the rows (a
// looper's control, or a control in a table's break header or footer).
// The table keeps attributes in its column array like columns; automatic
// attributes (flag 0x1) stand at the end of it and are not written to the
// description. This holds what the table's column collection uses: the
// flags, the bound control and property, and the break number.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "gui/tablelogic/ColonneDeTable.h"

class CChamp;
class CChampTable;

class CAttributBase : public CColonneDeTable {
public:
    // Attribute flags.
    static constexpr uint8_t ATT_AUTO = 0x1;       // created automatically
    static constexpr uint8_t ATT_RUPTURE = 0x2;    // bound to a control of a break
    static constexpr uint8_t ATT_RECH_RUPTURE = 0x4;  // how the break value is looked up

    // Bound to property 1 (Valeur), no control, no break; flag 0x4 set.
    CAttributBase(CChampTable* pclTable, const wchar_t* pszNom, int nType);
    // Releases the bound control.
    ~CAttributBase() override;

    // An attribute is never shown nor typed in, keeps nothing in the
    // user's saved configuration and puts no control on the row in edit.
    bool bIsVisible() override { return false; }
    bool vbSauveConfigUser() override { return false; }
    bool vbEstSaisissable() override { return false; }
    CAttributBase* vpclCastToAttributBase() override { return this; }
    bool vbAvecChampSurLigneEnSaisie() override { return false; }
    // On the owner's creation: a bound name without a bound control finds
    // the control through the table.
    void vInitSurOnCreate() override;

    void SetAttributAuto(bool b) {
        m_nFlagsAttribut = static_cast<uint8_t>(b ? (m_nFlagsAttribut | ATT_AUTO) : (m_nFlagsAttribut & ~ATT_AUTO));
    }
    bool bEstAttributAuto() const { return (m_nFlagsAttribut & ATT_AUTO) != 0; }
    bool bEstAttributRupture() const { return (m_nFlagsAttribut & ATT_RUPTURE) != 0; }

    // The bound control (one reference held; null unbinds) and its name as
    // last set (the name stays when the control is given back).
    void _SetChampAssocie(CChamp* pclChamp);
    // The control's name (none for null) kept as the bound name, then the
    // control bound.
    void SetNomChampAssocieParRef(CChamp* pclChamp);
    CChamp* pclGetChampAssocie() const { return m_pclChamp; }
    void SetNomChampAssocie(const wchar_t* pszNom) { m_sNomChamp = pszNom ? pszNom : L""; }
    const wchar_t* pszGetNomChampAssocie() const { return m_sNomChamp.pszGet() ? m_sNomChamp.pszGet() : L""; }
    // The bound property (-100: none).
    int nGetProprieteAssociee() const { return m_nPropriete; }
    void SetProprieteAssociee(int n) { m_nPropriete = n; }
    // The break that holds the bound control (-1: none).
    int nGetNumeroRupture() const { return m_nNumeroRupture; }
    void SetNumeroRupture(int n) { m_nNumeroRupture = n; }

private:
    CTString m_sNomChamp;
    CChamp* m_pclChamp = nullptr;  // counted
    int32_t m_nPropriete = 1;
    uint8_t m_nFlagsAttribut = ATT_RECH_RUPTURE;
    int32_t m_nNumeroRupture = -1;
};
