// The object that forwards a Qt menu action's trigger to its menu option:
// the Qt menu code makes one per option (no parent) and connects the
// action's triggered() to ExecuteAction, which runs the option.
#pragma once
#include <QtCore/QObject>

class COptionMenu;

class CQTMenuActionDispatcher : public QObject {
    Q_OBJECT

public:
    // The option is not owned; null runs nothing.
    explicit CQTMenuActionDispatcher(COptionMenu* pclOption = nullptr) : m_pclOption(pclOption) {}
    COptionMenu* pclGetOption() const { return m_pclOption; }
    void SetOption(COptionMenu* pclOption) { m_pclOption = pclOption; }

public slots:
    // Runs the option (COptionMenu::ExecuteOption) when one is set.
    void ExecuteAction();

private:
    COptionMenu* m_pclOption;
};
