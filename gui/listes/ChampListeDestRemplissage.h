// Where a direct access hands its rows: the list control, seen as the
// destination of filling (IDestRemplissage). The list box answers through
// CDestRemplissageListe, which forwards to the list's own (virtual)
// operations, so that tables and loopers answer for themselves.
#pragma once
#include <cstdint>
#include <string>

#include "gui/moteur/MoteurNQ.h"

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

protected:
    ~IDestRemplissage() = default;
};

class CDestRemplissageListe final : public IDestRemplissage {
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
