// Creation information handed to the Qt side when the on-screen widget of a
// window or control is created (CFenCommunQT::vbCreeALEcranGenerique and the
// classes' vpclCreeDispatcherQT). Each constructor sets at most one of the
// first three fields and clears the rest; the flag always starts at 0.
#pragma once
#include <cstdint>

class QWidget;

class CInfoCreationFen {
public:
    // Native window handle: always null on this platform unless given.
    void* m_hWndNatif = nullptr;
    // Parent of the widget to create.
    QWidget* m_pclParent = nullptr;
    // Caller-defined pointer, passed through untouched.
    void* m_pOpaque = nullptr;
    // For a looper support window: non-zero asks for a popup widget.
    int32_t m_nFlag = 0;

    CInfoCreationFen() = default;
    explicit CInfoCreationFen(QWidget* pclParent) : m_pclParent(pclParent) {}
    // Tag types keep the two pointer constructors apart.
    struct HandleNatif {};
    struct Opaque {};
    CInfoCreationFen(HandleNatif, void* hWnd) : m_hWndNatif(hWnd) {}
    CInfoCreationFen(Opaque, void* pOpaque) : m_pOpaque(pOpaque) {}
};
