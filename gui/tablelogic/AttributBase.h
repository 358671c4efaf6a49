// An attribute of a table or a looper: a column that is not shown and keeps
// one value per row for a property of a control placed on the rows (a
// looper's control, or a control in a table's break header or footer).
// The table keeps attributes in its column array like columns; automatic
// attributes (flag 0x1) stand at the end of it and are not written to the
// description.
//
// The attribute's record replaces the column's in the description
// (little-endian numbers):
//   version (1000 written, 1000 to 1099 read); unless mode 1: the object
//   name and its 64-bit identifier; the record size, counted from its own
//   first byte to the end (0: unchecked); the data-item switch; the
//   displayed item; the bound control's name; the bound property.
#pragma once
#include <cstdint>

#include "base/serial/STRStandard.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/tablelogic/ColonneDeTable.h"

class CChamp;
class CChampTable;

class CAttributBase : public CColonneDeTable {
public:
    // Attribute flags.
    static constexpr uint8_t ATT_AUTO = 0x1;          // created automatically
    static constexpr uint8_t ATT_RUPTURE = 0x2;       // a break attribute
    static constexpr uint8_t ATT_RECH_RUPTURE = 0x4;  // set on creation, replaced by the break lookup
    // Record versions: written, oldest and newest read.
    static constexpr int32_t nVERSION_ATTRIBUT = 1000;
    static constexpr int32_t nVERSION_ATTRIBUT_MIN = 1000;
    static constexpr int32_t nVERSION_ATTRIBUT_MAX = 1099;
    // Properties with a rule of their own.
    enum : int32_t {
        PROP_VALEUR = 1, PROP_COULEUR = 20, PROP_COULEUR_FOND = 21, PROP_IMAGE = 52, PROP_IMAGE_FOND = 54,
        PROP_TYPE_SAISIE = 61, PROP_VISIBLE = 73, PROP_AUCUNE = -100,
    };

    // Bound to property 1 (Valeur), no control, no break; flag 0x4 set.
    CAttributBase(CChampTable* pclTable, const wchar_t* pszNom, int nType);
    // Drops the cached value, releases the bound control, frees the name.
    ~CAttributBase() override;

    // ---- Overrides of the column, in slot order ----
    uint16_t vwGetTypePourPropriete() override;
    using CColonneDeTable::_vDeserialize;
    using CColonneDeTable::_vSerialize;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    bool bIsVisible() override { return false; }
    void vInitSurOnCreate() override;
    bool vbGetValRubrique(CAny* pclValeur) override;
    void AffecteValeur(CAny* pclCible, const CAny& clSource) override;
    bool vbSauveConfigUser() override { return false; }
    int veGetModeImage() override;
    bool vbEstSaisissable() override { return false; }
    CAttributBase* vpclCastToAttributBase() override { return this; }
    uint16_t wGetKLType() override;
    void vSetDefaultValue(CAny* pclValeur) override;
    bool vbAvecChampSurLigneEnSaisie() override { return false; }

    // ---- Binding ----
    void SetAttributAuto(bool b) {
        m_nFlagsAttribut = static_cast<uint8_t>(b ? (m_nFlagsAttribut | ATT_AUTO) : (m_nFlagsAttribut & ~ATT_AUTO));
    }
    bool bEstAttributAuto() const { return (m_nFlagsAttribut & ATT_AUTO) != 0; }
    bool bEstAttributRupture() const { return (m_nFlagsAttribut & ATT_RUPTURE) != 0; }
    uint8_t nGetFlagsAttribut() const { return m_nFlagsAttribut; }
    // The bound control (one reference held; null unbinds); nothing when it
    // is already the bound one.
    void _SetChampAssocie(CChamp* pclChamp);
    // The control's name (none for null) kept as the bound name, then the
    // control bound.
    void SetNomChampAssocieParRef(CChamp* pclChamp);
    CChamp* pclGetChampAssocie() const { return m_pclChamp; }
    // The bound control's name as the description gives it.
    void SetNomChampAssocie(const wchar_t* pszNom) { m_clNomStandard.Set(pszNom && *pszNom ? pszNom : nullptr); }
    // The name last set by reference, else the description's; never null.
    const wchar_t* pszGetNomChampAssocie() const;
    // The name set by reference (null when unbound), and its comparison form.
    const wchar_t* pszGetNomChampParRef() const { return m_clBlocNom.pszGetNom(); }
    const wchar_t* pszGetNomChampParRefStandard() const { return m_clBlocNom.pszGetNomStandard(); }
    void SetNomChampAssocieParNom(const wchar_t* pszNom) { m_clBlocNom.Set(pszNom); }
    // The bound property (-100: none).
    int nGetProprieteAssociee() const { return m_nPropriete; }
    void SetProprieteAssociee(int n) { m_nPropriete = n; }
    // The break that holds the bound control (-1: none).
    int nGetNumeroRupture() const { return m_nNumeroRupture; }
    void SetNumeroRupture(int n) { m_nNumeroRupture = n; }
    void CalculeNumeroRupture(CChampTable* pclTable);
    // The bound control's value of the bound property, read once and then
    // served from the copy; false when the control refuses it.
    bool _bGetValeurProprieteDansChampAssocie(CAny* pclValeur);
    void __OperationsInitialisationInitSurOnCreateApresFils();

    // Whether the input dialog accepts the variable: a simple variable
    // (kind 1) of type code 1 to 31, 73, 81, 110, 128, 129 or 134.
    static bool bVariableCompatibleSaisie(int nGenre, uint16_t wTypeCode);

protected:
    // The column's default for its kind.
    void _SetDefautColonne(CAny* pclValeur);

private:
    CSTRStandard m_clNomStandard;  // as read from the description
    CSTRStandard m_clBlocNom;      // as last set by reference
    CChamp* m_pclChamp = nullptr;  // counted
    int32_t m_nPropriete = PROP_VALEUR;
    uint8_t m_nFlagsAttribut = ATT_RECH_RUPTURE;
    int32_t m_nNumeroRupture = -1;
    CAny m_clValeurPropriete;  // empty until first read
};
