// Where a direct access hands its rows: the list control, seen as the
// destination of filling (IDestRemplissage). The list box answers through
// CDestRemplissageListe, which forwards to the list's own (virtual)
// operations, so that tables and loopers answer for themselves.
#pragma once
#include <cstdint>
#include <string>

#include "gui/moteur/MoteurNQ.h"
// The display link of a fill from a dynamic object
#include <memory>

#include "gui/lien/LienGeneralise.h"
class IObjetBase;
class CXError;

class CAny;
class CChampListe;
class INQContextExtended;
class IVM;

class IDestRemplissage {
public:
    // The rows come from a dynamic-object source.
    virtual bool vbSourceMosa() = 0;
    // Whether the destination may use the database.
    virtual bool vbCanUseNQ(INQContextExtended* piContexte) = 0;
    // Actions allowed on the source (bit 1 modify, 2 add, 4 delete).
    virtual int vnGetActionAutoriseeSource(int64_t llLigne) = 0;
    // The localisation object handed to the engine with the source (or none).
    virtual void* vpiGetLocalisation() = 0;
    // The browsed file and item.
    virtual const wchar_t* vpszGetFichierParcouru(int n) = 0;
    virtual const wchar_t* vpszGetRubriqueParcouru() = 0;
    virtual bool vbParcourCroissant() = 0;
    // How many values one record needs.
    virtual int vnGetNbCAnyAAllouerParEnreg() = 0;
    // Reads the current record's values for the destination.
    virtual void vLitDataNQ(INQContextExtended* piContexte, CAny* pclValeurs, int nNbValeur, unsigned nOptions) = 0;
    // Most records to read (100000 when the list sets none).
    virtual int vnGetMaxNbEnregALire() = 0;
    virtual IVM* vpiGetVMParcourt() = 0;
    // The name quoted in errors.
    virtual const wchar_t* vpszGetNamePourErrParcourt() = 0;
    // Rows from dynamic objects and written back to the source
    // Adds a row from read values and a saved position (row -1 appends);
    // its number, -1 when none was added. The row takes the position; on -1
    // the position stays the caller's (the caller frees it).
    virtual int64_t vnAjouteDataFromAccesDirect(CAny*, int, int64_t, int64_t) { return -1; }
    // Gives an existing row a dynamic-object position (the element with one
    // reference, handed to the row, which frees the one it held). False
    // when the row cannot take it: the position stays the caller's.
    virtual bool vbSetPosMosaSurElement(int64_t, int64_t) { return false; }
    virtual bool vbModifieDataFromAccesDirect(int64_t, CAny*, int, int32_t, int) { return false; }
    // Writes a row into the current record; adds, modifies or deletes the
    // record (assisted mode).
    virtual bool vbEcritDataNQ(INQContextExtended*, int64_t, CXError*) { return false; }
    virtual bool vbHAjouteEnModeAssite(INQContextExtended*, const wchar_t*) { return false; }
    virtual bool vbHModifieEnModeAssite(INQContextExtended*, const wchar_t*) { return false; }
    virtual bool vbHSupprimeEnModeAssite(INQContextExtended*, const wchar_t*) { return false; }
    // 1: a saved position is given, 2: the file is on the record already.
    virtual int vnGetPosNQPourRetourSurElement(int64_t, int32_t* phPosition) {
        if (phPosition) *phPosition = -1;
        return 0;
    }
    // 1: the row's element is given (not counted).
    virtual int vnGetPosMosaPourRetourSurElement(int64_t, int64_t* phPosition) {
        if (phPosition) *phPosition = -1;
        return 0;
    }
    virtual bool vbSauveObjetMosaParLignePreferable() { return false; }
    virtual bool vbSauveObjetMosaParLigneImperatif() { return false; }
    virtual bool vbInitAvantRemplissageMosa(IObjetBase*, CXError*) { return true; }
    virtual void vTermApresRemplissageMosa() {}
    virtual bool vbLitDataMosa_Simple(CAny*, int, IObjetBase*, CXError*) { return true; }
    virtual bool vbLitDataMosa_Avance(int64_t, IObjetBase*, CXError*) { return true; }
    virtual bool vbEcritDataMosa(int64_t, IObjetBase*, CXError*) { return false; }

protected:
    ~IDestRemplissage() = default;
};

// the table's destination derives from the list's; the member
// link text both use: ":member" (a link written without its colon gets
// one), empty when there is no member (AccesDirectMosa.cpp)
CTString sTexteLienMosa(const CTString& sRubrique);
class CDestRemplissageListe : public IDestRemplissage {
public:
    // Derived destinations go through their own type or this one.
    virtual ~CDestRemplissageListe() = default;
public:
    explicit CDestRemplissageListe(CChampListe* pclListe) : m_pclListe(pclListe) {}
    bool vbSourceMosa() override;
    bool vbCanUseNQ(INQContextExtended* piContexte) override;
    int vnGetActionAutoriseeSource(int64_t llLigne) override;
    void* vpiGetLocalisation() override;
    const wchar_t* vpszGetFichierParcouru(int n) override;
    const wchar_t* vpszGetRubriqueParcouru() override;
    bool vbParcourCroissant() override;
    int vnGetNbCAnyAAllouerParEnreg() override;
    void vLitDataNQ(INQContextExtended* piContexte, CAny* pclValeurs, int nNbValeur, unsigned nOptions) override;
    int vnGetMaxNbEnregALire() override;
    IVM* vpiGetVMParcourt() override;
    const wchar_t* vpszGetNamePourErrParcourt() override;
    // a list box filled from a dynamic object: each row shows the
    // displayed member of its element, read through the list's display
    // link bound to the source for the fill
    int vnGetPosMosaPourRetourSurElement(int64_t llLigne, int64_t* phPosition) override;
    bool vbSauveObjetMosaParLignePreferable() override;
    bool vbInitAvantRemplissageMosa(IObjetBase* piSource, CXError* pclErreur) override;
    void vTermApresRemplissageMosa() override;
    bool vbLitDataMosa_Simple(CAny* pclValeurs, int nNbValeur, IObjetBase* piObjet, CXError* pclErreur) override;
    bool vbEcritDataMosa(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) override;
    // ---- The bindings are the list's own (CChampListe) ----
    bool vbLitDataMosa_Avance(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) override;
    // A row from the values read: a list filled from a dynamic object keeps
    // the position as the row's element, else as its record's position.
    int64_t vnAjouteDataFromAccesDirect(CAny* pclValeurs, int nNbValeur, int64_t hPosition, int64_t llLigne) override;
    bool vbSetPosMosaSurElement(int64_t llLigne, int64_t hPosition) override;
    // Appends a row with its data (handed over) and positions; its number,
    // -1 when none was added (the positions stay the caller's then).
    int64_t nListeAjouteDataFromAccesDirect(void* pData, int32_t hPosNQ, int64_t hPosMosa);
    // Drops the kept item object (the binding ends).
    void Vide() {
        m_clCacheRubrique.Vide();
        m_sRubriqueCache.clear();
    }

private:
    CChampListe* m_pclListe;
    // The item object read for each row, kept between rows.
    CCacheRubriqueNQ m_clCacheRubrique;
    std::wstring m_sRubriqueCache;
};
