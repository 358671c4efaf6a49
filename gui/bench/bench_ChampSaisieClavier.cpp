// The edit control's typing (gui/saisie): 10,000 digit keys sent as Qt key
// events to the editor of a live numeric edit whose mask takes six digits
// (controller, key and character steps, the mask's acceptance, the native
// editor, the check after the key and the modification notification),
// against a plain QLineEdit with a QRegularExpressionValidator of the same
// six digits. The text is emptied every five keys in both. The module row
// runs before the Qt row; the Qt row carries "ratio", the module's time
// over Qt's (above 1: the module is slower). Linked into kvgui_bench_saisie,
// whose main (bench_ChampSaisie.cpp) prepares the value conversions.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"

namespace {
// Named, for the unity build beside bench_ChampSaisie.cpp.
namespace banc_saisie_clavier {

constexpr int kTOUCHES = 10000;
constexpr int kPAR_TEXTE = 5;
constexpr int kLARGEUR = 200, kHAUTEUR = 24;
double gdSaisie = 0;

using kvbancchamps::dMesure;

const wchar_t* pszErreur(eCHAINEERREUR) { return L"#####"; }

// One digit key, pressed then released, to the widget.
void Tape(QWidget* pWidget, int i) {
    const int nChiffre = '0' + (i % 10);
    const QString s = QString(QChar(nChiffre));
    QKeyEvent clPresse(QEvent::KeyPress, nChiffre, Qt::NoModifier, s);
    QCoreApplication::sendEvent(pWidget, &clPresse);
    QKeyEvent clRelache(QEvent::KeyRelease, nChiffre, Qt::NoModifier, s);
    QCoreApplication::sendEvent(pWidget, &clRelache);
}

void BM_SaisieClavierNumerique(benchmark::State& state) {
    QWidget clParent;
    void* p = nullptr;
    if (CSaisie::hResCreateInstance(&p) != 0) {
        state.SkipWithError("no edit");
        return;
    }
    auto* pcl = dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
    pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pcl->vSetklType(ANYTYPE_KLI4);
    pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"999999", pszErreur));
    pcl->vInitParametreMasque();
    pcl->SetSizeInitiale(kLARGEUR, kHAUTEUR);
    QLineEdit* pLigne = nullptr;
    if (pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr) && pcl->pclGetVueSaisie())
        pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    if (!pLigne) {
        state.SkipWithError("no editor");
        pcl->nRelease();
        return;
    }
    pcl->SetSize(kLARGEUR, kHAUTEUR);
    Tape(pLigne, 7);
    if (pLigne->text() != QString("7")) {
        state.SkipWithError("the digit was not typed");
        pcl->nRelease();
        return;
    }
    gdSaisie = dMesure(state, [&] {
        for (int i = 0; i < kTOUCHES; ++i) {
            if (i % kPAR_TEXTE == 0) pLigne->setText(QString());
            Tape(pLigne, i);
        }
        benchmark::DoNotOptimize(pLigne->text().size());
    });
    pcl->nRelease();
}

void BM_QLineEditValidateur(benchmark::State& state) {
    QWidget clParent;
    QLineEdit clLigne(&clParent);
    clLigne.resize(kLARGEUR, kHAUTEUR);
    QRegularExpressionValidator clValidateur(QRegularExpression("[0-9]{0,6}"));
    clLigne.setValidator(&clValidateur);
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kTOUCHES; ++i) {
            if (i % kPAR_TEXTE == 0) clLigne.setText(QString());
            Tape(&clLigne, i);
        }
        benchmark::DoNotOptimize(clLigne.text().size());
    });
    if (gdSaisie > 0) state.counters["ratio"] = gdSaisie / d;
}

}  // namespace banc_saisie_clavier
}  // namespace

BENCHMARK(banc_saisie_clavier::BM_SaisieClavierNumerique)->Unit(benchmark::kMillisecond);
BENCHMARK(banc_saisie_clavier::BM_QLineEditValidateur)->Unit(benchmark::kMillisecond);
