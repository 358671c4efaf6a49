#include "gui/gate/SelecteurFichierQT.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <string>

namespace {

QString sQtDe(const CTString& s) { return QString::fromWCharArray(s.pszGet()); }

// Widgets and the clipboard need the module's Qt application: without one
// (a caller before the module's start) the selector answers as cancelled.
bool bAvecApplicationWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
QClipboard* pPressePapier() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

QStringList CSelecteurFichierQT::slFiltresDepuisTypes(const wchar_t* pszTypes) {
    QStringList slFiltres;
    QString sTypes = QString::fromWCharArray(pszTypes ? pszTypes : L"");
    if (sTypes.endsWith(QLatin1String("\r\n"))) sTypes.chop(2);
    if (sTypes.isEmpty()) return slFiltres;
    const QStringList slEntrees = sTypes.split(QLatin1String("\r\n"));
    for (const QString& sEntree : slEntrees) {
        const int nTab = sEntree.indexOf(QLatin1Char('\t'));
        const QString sDescription = nTab < 0 ? sEntree : sEntree.left(nTab);
        QString sMotifs = nTab < 0 ? sEntree : sEntree.mid(nTab + 1);
        sMotifs.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char(' '));
        sMotifs.replace(QLatin1Char(';'), QLatin1Char(' '));
        slFiltres.append(sDescription + QLatin1String(" (") + sMotifs + QLatin1Char(')'));
    }
    return slFiltres;
}

QString CSelecteurFichierQT::sSuffixeDepuisExtension(const wchar_t* pszExtension) {
    const QString s = QString::fromWCharArray(pszExtension ? pszExtension : L"");
    return s.startsWith(QLatin1String("*.")) ? s.mid(2) : s;
}

void CSelecteurFichierQT::ConfigureDialogue(QFileDialog& clDialogue) const {
    if (m_bModeRepertoire) {
        clDialogue.setFileMode(QFileDialog::Directory);
        clDialogue.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        const int s = m_nModeSelection;
        if (s & eMULTI)
            clDialogue.setFileMode(QFileDialog::ExistingFiles);
        else if ((s & (eOUVRE | eAVERTIT_ECRASE)) == (eOUVRE | eAVERTIT_ECRASE))
            clDialogue.setFileMode(QFileDialog::ExistingFile);
        else
            clDialogue.setFileMode(QFileDialog::AnyFile);
        if (s & eOUVRE) clDialogue.setAcceptMode(QFileDialog::AcceptOpen);
        if ((s & (eSAUVE | eAVERTIT_ECRASE)) == eSAUVE) clDialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
        // Last, so that a save wins over an open asked together.
        if (s & eSAUVE) clDialogue.setAcceptMode(QFileDialog::AcceptSave);
    }
    if (m_sTitre.nTaille() > 0) clDialogue.setWindowTitle(sQtDe(m_sTitre));
    if (m_sRepInitial.nTaille() > 0) clDialogue.setDirectory(sQtDe(m_sRepInitial));
    if (m_sFichierDefaut.nTaille() > 0) clDialogue.selectFile(sQtDe(m_sFichierDefaut));
    if (m_sExtensionDefaut.nTaille() > 0)
        clDialogue.setDefaultSuffix(sSuffixeDepuisExtension(m_sExtensionDefaut.pszGet()));
    if (!m_bModeRepertoire) clDialogue.setNameFilters(slFiltresDepuisTypes(m_sTypesFichiers.pszGet()));
}

const wchar_t* CSelecteurFichierQT::vpszOuvre() {
    m_sResultat.Vide();
    if (!bAvecApplicationWidgets()) return m_sResultat.pszGet();
    QFileDialog clDialogue(nullptr, QString(), QString(), QString());
    ConfigureDialogue(clDialogue);
    if (clDialogue.exec() == QDialog::Accepted) {
        std::wstring s;
        const QStringList slChoix = clDialogue.selectedFiles();
        for (int i = 0; i < slChoix.size(); ++i) {
            if (i > 0) s += L"\r\n";
            s += slChoix[i].toStdWString();
        }
        m_sResultat = s.c_str();
    }
    return m_sResultat.pszGet();
}

int CSelecteurFichierQT::VersPressePapier(const wchar_t* pszTexte) {
    if (QClipboard* p = pPressePapier())
        p->setText(QString::fromWCharArray(pszTexte ? pszTexte : L""), QClipboard::Clipboard);
    return 1;
}

const wchar_t* CSelecteurFichierQT::pszDepuisPressePapier() {
    m_sResultat.Vide();
    if (QClipboard* p = pPressePapier()) m_sResultat = p->text(QClipboard::Clipboard).toStdWString().c_str();
    return m_sResultat.pszGet();
}
