// The module data a chart reaches through its back pointer: whether the
// charts are edit-time ones (a preview of the development environment), the
// library shop the painter module is asked from, the module object whose
// registry holds run-time charts, the virtual machine the chart control
// attached and the module handle.
#pragma once
#include <cstdint>

class CGRF;
class CXError;
class ILibShop;
class IVM;

class CGrfData {
public:
    explicit CGrfData(CGRF* pclGRF = nullptr) : m_pclGRF(pclGRF) {}
    ~CGrfData() = default;
    CGrfData(const CGrfData&) = delete;
    CGrfData& operator=(const CGrfData&) = delete;

    // Leaves edit-time mode and keeps the shop and the module handle; true
    // when a shop is given.
    bool bFinInit(ILibShop* piBoutique, intptr_t hModule, CXError* pclErreur);
    void TermCompo() {}
    // The machine the chart control attached (not counted: the machine
    // outlives the module's charts).
    void SetVM(IVM* piVM) { m_piVM = piVM; }
    // The machine of the module object's call in progress, else the one
    // attached; null without either.
    IVM* piGetVM() const;
    // The emulated compact mode: module option bit 4 with the real product
    // code 6 in edit-time mode, else module option bit 0x200.
    bool bModeCEEmule() const;

    bool bModeEdition() const { return m_bModeEdition != 0; }
    ILibShop* piGetBoutique() const { return m_piBoutique; }
    void SetBoutique(ILibShop* piBoutique) { m_piBoutique = piBoutique; }
    CGRF* pclGetGRF() const { return m_pclGRF; }
    intptr_t hGetModule() const { return m_hModule; }

private:
    int m_bModeEdition = 1;
    ILibShop* m_piBoutique = nullptr;
    CGRF* m_pclGRF;
    IVM* m_piVM = nullptr;
    intptr_t m_hModule = -1;
};
