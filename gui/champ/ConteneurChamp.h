// The container of controls (CConteneurChamp): a window, a pane, a looper
// row hold their controls through it. What it holds so far: the question a
// control asks of the container it is given, whether that container is a
// pane. The rest of the container belongs to this same class.
#pragma once

class CVoletBase;

class CConteneurChamp {
public:
    CConteneurChamp() = default;
    virtual ~CConteneurChamp() = default;
    CConteneurChamp(const CConteneurChamp&) = delete;
    CConteneurChamp& operator=(const CConteneurChamp&) = delete;

    // The pane whose container part this is; null for any other container.
    virtual CVoletBase* vpclGetVoletBase() { return nullptr; }
};
