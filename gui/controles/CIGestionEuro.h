// The currency manager's interface aggregate, handed to the virtual machine
// and other modules through the edit control (a back pointer, sharing the
// manager's count). The slot order is a calling contract.
#pragma once
#include <cstdint>

// Exposes a currency manager's settings through a table of virtual functions, so that callers need
// no definition of the manager itself. CIGestionEuro implements the whole table around one raw
// pointer, given at construction and also handed back by pclGetObjet. A caller holding an
// IGestionEuro pointer balances its references with AddRef and Release, and reads or stores
// settings through matching get and set slots. The manager stays a forward declaration here
// because it is handled by pointer alone.
class CGestionEuro;

// The number beside each slot is its position in the virtual table. Inserting, removing or
// reordering a slot shifts the ones after it, and callers already compiled would then reach the
// wrong function.
class IGestionEuro {
public:
    virtual void DestroyAgregat() = 0;                        // 0
    virtual void AddRef() = 0;                                // 1
    virtual int Release() = 0;                                // 2
    virtual CGestionEuro* pclGetObjet() = 0;                  // 3
    // Currencies are 16-bit numbers throughout, the type that pszGetNomDevise and nGetTauxDevise
    // also take.
    virtual uint16_t wGetDeviseAff() = 0;                     // 4
    virtual void SetDeviseAff(uint16_t w) = 0;                // 5
    virtual uint16_t wGetDeviseMem() = 0;                     // 6
    virtual void SetDeviseMem(uint16_t w) = 0;                // 7
    virtual int bGetModifParMenu() = 0;                       // 8
    virtual void SetModifParMenu(int b) = 0;                  // 9
    virtual int bGetBulleAide() = 0;                          // 10
    virtual void SetBulleAide(int b) = 0;                     // 11
    virtual int bGetBarreMess() = 0;                          // 12
    virtual void SetBarreMess(int b) = 0;                     // 13
    // The empty text when no edit is linked.
    virtual const wchar_t* pszGetChampLie() = 0;              // 14
    // Null frees the name.
    virtual void SetChampLie(const wchar_t* pszNom) = 0;      // 15
    virtual int bGetAfficheTilde() = 0;                       // 16
    virtual void SetAfficheTilde(int b) = 0;                  // 17
    virtual int nGetNbDecimale() = 0;                         // 18
    // Not clamped.
    virtual void SetNbDecimale(int n) = 0;                    // 19
    virtual uint16_t wGetDeviseBulle() = 0;                   // 20
    virtual void SetDeviseBulle(uint16_t w) = 0;              // 21
    virtual const wchar_t* pszGetNomDevise(uint16_t w) = 0;   // 22
    virtual uint32_t nGetTauxDevise(uint16_t w) = 0;          // 23
    // Takes two positions because the Itanium C++ ABI emits two table entries for a virtual
    // destructor, one that destroys and one that also frees the memory.
    virtual ~IGestionEuro() = default;                        // 24, 25
};

class CIGestionEuro final : public IGestionEuro {
public:
    // Stores the pointer as given, with no null test and no reference taken here.
    explicit CIGestionEuro(CGestionEuro* pcl) : m_pclObjet(pcl) {}
    void DestroyAgregat() override;
    void AddRef() override;
    int Release() override;
    CGestionEuro* pclGetObjet() override;
    uint16_t wGetDeviseAff() override;
    void SetDeviseAff(uint16_t w) override;
    uint16_t wGetDeviseMem() override;
    void SetDeviseMem(uint16_t w) override;
    int bGetModifParMenu() override;
    void SetModifParMenu(int b) override;
    int bGetBulleAide() override;
    void SetBulleAide(int b) override;
    int bGetBarreMess() override;
    void SetBarreMess(int b) override;
    const wchar_t* pszGetChampLie() override;
    void SetChampLie(const wchar_t* pszNom) override;
    int bGetAfficheTilde() override;
    void SetAfficheTilde(int b) override;
    int nGetNbDecimale() override;
    void SetNbDecimale(int n) override;
    uint16_t wGetDeviseBulle() override;
    void SetDeviseBulle(uint16_t w) override;
    const wchar_t* pszGetNomDevise(uint16_t w) override;
    uint32_t nGetTauxDevise(uint16_t w) override;

private:
    CGestionEuro* m_pclObjet;
};
