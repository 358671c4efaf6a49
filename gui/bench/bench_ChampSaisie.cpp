// The edit control (gui/saisie): 100,000 values written with SetValeur and
// read back with GetValeur on a live single-line edit, first on a currency
// control (its default mask "999 999 999 999 999.99": the value converted,
// formatted through the mask for the widget, then read back) against
// QLocale::toString with QLineEdit::setText and text, then on a text
// control without mask (the text straight to the widget) against
// QLineEdit::setText and text. Each module row runs before its Qt row; the
// Qt row carries "ratio", the module's time over Qt's (above 1: the module
// is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <cwchar>
#include <dlfcn.h>

#include "base/component/KLLComposante.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int kVALEURS = 100000;
constexpr int kLARGEUR = 200, kHAUTEUR = 24;
double gdMonetaire = 0;
double gdTexte = 0;

using kvbancchamps::dMesure;

// A live edit of the given input type under the parent; null when it
// cannot be made.
CSaisie* pclCreeSaisie(QWidget& clParent, ETYPESAISIE eType) {
    void* p = nullptr;
    if (CSaisie::hResCreateInstance(&p) != 0) return nullptr;
    auto* pcl = dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
    if (eType != TYPESAISIE_TEXTE) pcl->SetTypeSaisie(eType);
    pcl->SetSizeInitiale(kLARGEUR, kHAUTEUR);
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
        pcl->nRelease();
        return nullptr;
    }
    pcl->SetSize(kLARGEUR, kHAUTEUR);
    return pcl;
}

CAny Montant(int i) {
    CAny a;
    const double d = i * 1.25;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    a.__nCastTo(ANYTYPE_KLCY, nullptr, 0);
    return a;
}

void BM_SaisieMonetaire(benchmark::State& state) {
    QWidget clParent;
    CSaisie* pcl = pclCreeSaisie(clParent, TYPESAISIE_MONETAIRE);
    if (!pcl) {
        state.SkipWithError("no edit");
        return;
    }
    pcl->SetValeur(Montant(7));
    CAny clEssai;
    pcl->GetValeur(&clEssai);
    if (clEssai.nGetTypeCode() != ANYTYPE_KLCY) {
        state.SkipWithError("the amount does not come back");
        pcl->nRelease();
        return;
    }
    gdMonetaire = dMesure(state, [&] {
        CAny clLu;
        for (int i = 0; i < kVALEURS; ++i) {
            pcl->SetValeur(Montant(i));
            pcl->GetValeur(&clLu);
        }
        benchmark::DoNotOptimize(clLu.wGetType());
    });
    pcl->nRelease();
}

void BM_QLocaleMonetaire(benchmark::State& state) {
    QWidget clParent;
    QLineEdit clLigne(&clParent);
    clLigne.resize(kLARGEUR, kHAUTEUR);
    const QLocale clLocale;
    const double d = dMesure(state, [&] {
        QString s;
        for (int i = 0; i < kVALEURS; ++i) {
            clLigne.setText(clLocale.toString(i * 1.25, 'f', 2));
            s = clLigne.text();
        }
        benchmark::DoNotOptimize(s.size());
    });
    if (gdMonetaire > 0) state.counters["ratio"] = gdMonetaire / d;
}

void BM_SaisieTexte(benchmark::State& state) {
    QWidget clParent;
    CSaisie* pcl = pclCreeSaisie(clParent, TYPESAISIE_TEXTE);
    if (!pcl) {
        state.SkipWithError("no edit");
        return;
    }
    gdTexte = dMesure(state, [&] {
        CAny clLu;
        wchar_t sz[32];
        for (int i = 0; i < kVALEURS; ++i) {
            std::swprintf(sz, 32, L"Texte %d", i);
            CAny a;
            a.SetPSTRX(sz);
            pcl->SetValeur(a);
            pcl->GetValeur(&clLu);
        }
        benchmark::DoNotOptimize(clLu.wGetType());
    });
    pcl->nRelease();
}

void BM_QLineEditTexte(benchmark::State& state) {
    QWidget clParent;
    QLineEdit clLigne(&clParent);
    clLigne.resize(kLARGEUR, kHAUTEUR);
    const double d = dMesure(state, [&] {
        QString s;
        wchar_t sz[32];
        for (int i = 0; i < kVALEURS; ++i) {
            std::swprintf(sz, 32, L"Texte %d", i);
            clLigne.setText(QString::fromWCharArray(sz));
            s = clLigne.text();
        }
        benchmark::DoNotOptimize(s.size());
    });
    if (gdTexte > 0) state.counters["ratio"] = gdTexte / d;
}

}  // namespace

BENCHMARK(BM_SaisieMonetaire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLocaleMonetaire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaisieTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLineEditTexte)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The value conversions (real to currency, numbers to texts) are the
    // virtual machine's, as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr, true);
}
