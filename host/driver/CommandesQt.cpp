#include "host/driver/CommandesQt.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <ostream>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QStyleHints>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include "base/abi/IObjGate.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostTexte.h"

// The window system's own entries into Qt's input delivery (exported by
// Qt Gui for its test library): an event given to a window as the platform
// gives it, delivered at once: a mouse event to the widget under the point
// (with the mouse grab, the focus taken on a press, popups), a key press to
// the window's shortcuts, then to the focus widget of that window.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT bool qt_handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace kvhost {

// What the posted actions leave behind: those not run yet (by number, with
// their line's text) and the failures of those that ran.
struct CCommandesQt::CEtat {
    using FnAction = std::function<bool(CEtat&, std::string& sErreur)>;
    std::map<int, std::string> enAttente;  // the lines of the actions not run yet
    std::map<int, FnAction> retenues;      // actions held until their turn
    std::vector<std::string> echecs;
    int nProchain = 1;                     // the number of the next action posted
    int nSuivant = 1;                      // the number of the next action to run
    bool bAttenteExpose = false;           // a shown window is not on the screen yet
    std::set<const void*> fenetresAttendues;
    int nHorodatage = 0;                   // the mouse events' timestamps
};

namespace {

bool bApplication(std::string& sErreur) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    sErreur = "no Qt application (the GUI module makes it)";
    return false;
}

// The quoted text at the start of s (kept raw: the commands read their own
// escapes), and the rest after it; false when s does not start with one.
bool bTexteEntreGuillemets(const std::string& s, std::string& sTexte, std::string& sReste) {
    if (s.empty() || s[0] != '"') return false;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (s[i] == '"') {
            sTexte = s.substr(1, i - 1);
            sReste = sSansBlancs(s.substr(i + 1));
            return true;
        }
    }
    return false;
}

// \" and \\ resolved (a name or a path).
std::string sSansEchappements(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) r += s[i] == '\\' && i + 1 < s.size() ? s[++i] : s[i];
    return r;
}

// WINDOW.CONTROL: names (letters, digits, _, characters beyond ASCII)
// joined by dots.
bool bEstNomComplet(const std::string& s) {
    if (s.find('.') == std::string::npos || s.front() == '.' || s.back() == '.' || s.find("..") != std::string::npos)
        return false;
    for (unsigned char c : s)
        if (!(c == '.' || c == '_' || c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
              (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

bool bEntier(const std::string& s, int& n) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() > 7) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    n = std::stoi(s);
    return true;
}

// The widget that has the focus; offscreen a window may never be made the
// active one: then the focus widget a shown window keeps for itself.
QWidget* pFocusApplication() {
    if (QWidget* p = QApplication::focusWidget()) return p;
    for (QWidget* p : QApplication::topLevelWidgets())
        if (p->isVisible() && p->focusWidget()) return p->focusWidget();
    return nullptr;
}

bool bWidgetVivant(QWidget* p) { return p && QApplication::allWidgets().contains(p); }

// A user's click or key goes to the active window: a shown window that is
// not the active one yet is made so first, as the window system makes it
// (its focus widget gets the focus). The platform's own activation, posted
// when the window was shown, may come after the script's first actions.
void Active(QWidget* pHaut) {
    if (pHaut && pHaut->isVisible() && QApplication::activeWindow() != pHaut) QApplication::setActiveWindow(pHaut);
}

// ---- Keys ----

struct STouche {
    int nCode;  // Qt's key code
    Qt::KeyboardModifiers modificateurs;
    QString sTexte;  // the text Qt gives that key
};

struct STNomTouche {
    const char* pszNom;
    int nCode;
    const char* pszTexte;
};
constexpr STNomTouche gNomsTouches[] = {
    {"Space", Qt::Key_Space, " "},        {"Enter", Qt::Key_Return, "\r"},   {"Return", Qt::Key_Return, "\r"},
    {"Tab", Qt::Key_Tab, "\t"},           {"Backspace", Qt::Key_Backspace, "\b"},
    {"Delete", Qt::Key_Delete, "\x7f"},   {"Del", Qt::Key_Delete, "\x7f"},   {"Escape", Qt::Key_Escape, "\x1b"},
    {"Esc", Qt::Key_Escape, "\x1b"},      {"Insert", Qt::Key_Insert, ""},    {"Up", Qt::Key_Up, ""},
    {"Down", Qt::Key_Down, ""},           {"Left", Qt::Key_Left, ""},        {"Right", Qt::Key_Right, ""},
    {"Home", Qt::Key_Home, ""},           {"End", Qt::Key_End, ""},          {"PageUp", Qt::Key_PageUp, ""},
    {"PageDown", Qt::Key_PageDown, ""},   {"Menu", Qt::Key_Menu, ""},
};

// A character typed as its key: Qt's code is the character in upper case
// (Key_A for 'a' and 'A', Key_Space for ' '), a capital letter with Shift.
STouche ToucheDeCaractere(QChar c) {
    if (c == QLatin1Char(' ')) return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
    return {static_cast<int>(c.toUpper().unicode()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)};
}

// {Name}, {Ctrl+Name}, {Ctrl+Shift+A}...: modifiers (Ctrl, Shift, Alt,
// Meta) then a key name or one character.
bool bToucheNommee(const QString& sNom, STouche& t, std::string& sErreur) {
    const QStringList parties = sNom.split(QLatin1Char('+'));
    Qt::KeyboardModifiers m;
    for (int i = 0; i + 1 < parties.size(); ++i) {
        const QString& p = parties[i];
        if (p == QLatin1String("Ctrl")) m |= Qt::ControlModifier;
        else if (p == QLatin1String("Shift")) m |= Qt::ShiftModifier;
        else if (p == QLatin1String("Alt")) m |= Qt::AltModifier;
        else if (p == QLatin1String("Meta")) m |= Qt::MetaModifier;
        else return sErreur = "tape: no modifier " + p.toStdString() + " in {" + sNom.toStdString() +
                              "} (Ctrl, Shift, Alt, Meta)", false;
    }
    const QString sTouche = parties.back();
    bool bTrouve = false;
    for (const STNomTouche& n : gNomsTouches)
        if (sTouche == QLatin1String(n.pszNom)) {
            t = {n.nCode, m, QString::fromLatin1(n.pszTexte)};
            bTrouve = true;
        }
    if (!bTrouve && sTouche.size() >= 2 && sTouche.size() <= 3 && sTouche[0] == QLatin1Char('F')) {
        bool bOk = false;
        const int n = sTouche.mid(1).toInt(&bOk);
        if (bOk && n >= 1 && n <= 24 && sTouche[1] != QLatin1Char('0')) {
            t = {Qt::Key_F1 + n - 1, m, QString()};
            bTrouve = true;
        }
    }
    if (!bTrouve && sTouche.size() == 1 && sTouche[0] > QLatin1Char(' ')) {
        const QChar c = sTouche[0];
        t = {static_cast<int>(c.toUpper().unicode()), m,
             m & Qt::ShiftModifier ? QString(c.toUpper()) : QString(c.toLower())};
        bTrouve = true;
    }
    if (!bTrouve) return sErreur = "tape: no key {" + sNom.toStdString() + "}", false;
    if (sTouche == QLatin1String("Tab") && (m & Qt::ShiftModifier)) {
        // Shift+Tab is the back-tab key.
        t.nCode = Qt::Key_Backtab;
        t.sTexte.clear();
    }
    // Ctrl with a letter types its control character (Ctrl+A: 1); Ctrl with
    // a key without a letter, and Meta, type nothing more.
    if (m & Qt::ControlModifier) {
        const ushort u = t.sTexte.size() == 1 ? t.sTexte[0].toUpper().unicode() : 0;
        t.sTexte = u >= 'A' && u <= 'Z' ? QString(QChar(u - 'A' + 1)) : t.nCode < 0x80 ? QString() : t.sTexte;
    }
    return true;
}

bool bTouches(const QString& s, std::vector<STouche>& touches, std::string& sErreur) {
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('{')) {
            const int f = s.indexOf(QLatin1Char('}'), i + 1);
            if (f < 0) return sErreur = "tape: { without } (\\{ types a brace)", false;
            if (f == i + 1) return sErreur = "tape: {} names no key", false;
            STouche t;
            if (!bToucheNommee(s.mid(i + 1, f - i - 1), t, sErreur)) return false;
            touches.push_back(t);
            i = f;
            continue;
        }
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            // A character beyond the first plane: one key, its code point.
            touches.push_back({static_cast<int>(QChar::surrogateToUcs4(s[i], s[i + 1])), Qt::NoModifier, s.mid(i, 2)});
            ++i;
            continue;
        }
        if (s[i] != QLatin1Char('\\')) {
            touches.push_back(ToucheDeCaractere(s[i]));
            continue;
        }
        if (++i == s.size()) return sErreur = "tape: a lone \\ at the end", false;
        switch (s[i].unicode()) {
            case 't': touches.push_back({Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")}); break;
            case 'n': touches.push_back({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}); break;
            case '"':
            case '\\':
            case '{':
            case '}': touches.push_back(ToucheDeCaractere(s[i])); break;
            default: return sErreur = std::string("tape: unknown escape \\") + QString(s[i]).toStdString(), false;
        }
    }
    return true;
}

// One key pressed and released where the keyboard's keys go: the focus
// widget of the window that has it, through that window (its shortcuts
// first); a widget without a window of its own takes the events itself.
void EnvoieTouche(const STouche& t) {
    QPointer<QWidget> pFocus = pFocusApplication();
    if (!pFocus) return;
    Active(pFocus->window());
    if (!pFocus) return;
    QPointer<QWindow> pFenetre = pFocus->window()->windowHandle();
    if (pFenetre) {
        qt_handleKeyEvent(pFenetre, QEvent::KeyPress, t.nCode, t.modificateurs, t.sTexte, false, 1);
        // The press may have closed the window.
        if (pFenetre) qt_handleKeyEvent(pFenetre, QEvent::KeyRelease, t.nCode, t.modificateurs, t.sTexte, false, 1);
        return;
    }
    QKeyEvent clAppui(QEvent::KeyPress, t.nCode, t.modificateurs, t.sTexte);
    QCoreApplication::sendEvent(pFocus, &clAppui);
    if (!pFocus) return;
    QKeyEvent clRelache(QEvent::KeyRelease, t.nCode, t.modificateurs, t.sTexte);
    QCoreApplication::sendEvent(pFocus, &clRelache);
}

}  // namespace

CCommandesQt::CCommandesQt(CPilote& pilote) : m_pilote(pilote), m_pEtat(std::make_shared<CEtat>()) {}
CCommandesQt::~CCommandesQt() = default;

void CCommandesQt::Installe(CScript& script) {
    script.AjouteCommande("clic", [this](const std::string& a, std::string& r, std::string& e) {
        return bClic(a, r, e);
    });
    script.AjouteCommande("tape", [this](const std::string& a, std::string& r, std::string& e) {
        return bTape(a, r, e);
    });
    script.AjouteCommande("texte", [this](const std::string& a, std::string& r, std::string& e) {
        return bTexte(a, r, e);
    });
    script.AjouteCommande("photo", [this](const std::string& a, std::string& r, std::string& e) {
        return bPhoto(a, r, e);
    });
}

bool CCommandesQt::bFin(std::ostream& out) {
    for (const std::string& s : m_pEtat->echecs) out << "kvrun: " << s << "\n";
    for (const auto& [n, s] : m_pEtat->enAttente)
        out << "kvrun: " << s << ": never ran (no window's loop ran after it)\n";
    const bool bOk = m_pEtat->echecs.empty() && m_pEtat->enAttente.empty();
    m_pEtat->echecs.clear();
    m_pEtat->enAttente.clear();
    return bOk;
}

void CCommandesQt::SupprimeDifferes() {
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The actions run once the window's loop runs, one posted event each, in
// the order of their lines: one that comes before its turn is held. While a
// shown window is not on the screen yet (the platform exposes it, and the
// window draws itself, in the loop's first turns, after the events posted
// before it ran, on a display), the actions wait for that window's expose
// event, once: a click then finds the window drawn as the user would see it.
// Offscreen a window is exposed as it is shown.
namespace {

using CEtat = CCommandesQt::CEtat;
void Execute(const std::weak_ptr<CEtat>& pFaible, int n, CEtat::FnAction fn);

void Relance(const std::weak_ptr<CEtat>& pFaible) {
    std::shared_ptr<CEtat> p = pFaible.lock();
    if (!p || p->bAttenteExpose) return;
    auto it = p->retenues.find(p->nSuivant);
    if (it == p->retenues.end()) return;
    const int n = it->first;
    CEtat::FnAction fn = std::move(it->second);
    p->retenues.erase(it);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [pFaible, n, fn] { Execute(pFaible, n, fn); }, Qt::QueuedConnection);
}

// Waits for the expose event of a window (or its hiding, or its end).
class CGuetteurExpose : public QObject {
public:
    CGuetteurExpose(QWindow* pFenetre, std::weak_ptr<CEtat> pFaible) : m_pFaible(std::move(pFaible)) {
        pFenetre->installEventFilter(this);
        connect(pFenetre, &QObject::destroyed, this, [this] { _Fin(); });
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Expose || e->type() == QEvent::Hide) _Fin();
        return false;
    }

private:
    void _Fin() {
        if (m_bFini) return;
        m_bFini = true;
        if (std::shared_ptr<CEtat> p = m_pFaible.lock()) p->bAttenteExpose = false;
        // Once the window has handled the event (it draws itself then).
        std::weak_ptr<CEtat> pFaible = m_pFaible;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [pFaible] { Relance(pFaible); }, Qt::QueuedConnection);
        deleteLater();
    }
    std::weak_ptr<CEtat> m_pFaible;
    bool m_bFini = false;
};

QWindow* pFenetreNonExposee(const CEtat& etat) {
    for (QWidget* p : QApplication::topLevelWidgets()) {
        QWindow* pFenetre = p->isVisible() ? p->windowHandle() : nullptr;
        if (pFenetre && !pFenetre->isExposed() && !etat.fenetresAttendues.count(pFenetre)) return pFenetre;
    }
    return nullptr;
}

void Execute(const std::weak_ptr<CEtat>& pFaible, int n, CEtat::FnAction fn) {
    std::shared_ptr<CEtat> p = pFaible.lock();
    if (!p) return;
    if (p->bAttenteExpose || n != p->nSuivant) {
        p->retenues[n] = std::move(fn);
        return;
    }
    if (QWindow* pFenetre = pFenetreNonExposee(*p)) {
        // Each window is waited for once.
        p->fenetresAttendues.insert(pFenetre);
        p->bAttenteExpose = true;
        p->retenues[n] = std::move(fn);
        new CGuetteurExpose(pFenetre, pFaible);
        return;
    }
    ++p->nSuivant;
    const std::string sLigne = p->enAttente[n];
    p->enAttente.erase(n);
    std::string sErreur;
    // The action may run event code, even a window's loop of its own, in
    // which the actions after it run.
    if (!fn(*p, sErreur)) p->echecs.push_back(sLigne + ": " + sErreur);
    Relance(pFaible);
}

void Poste(const std::shared_ptr<CEtat>& pEtat, const std::string& sLigne, CEtat::FnAction fn) {
    const int n = pEtat->nProchain++;
    pEtat->enAttente[n] = sLigne;
    std::weak_ptr<CEtat> pFaible = pEtat;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [pFaible, n, fn] { Execute(pFaible, n, fn); }, Qt::QueuedConnection);
}

}  // namespace

QWidget* CCommandesQt::pWidgetDeNom(const std::string& sNom, std::string& sErreur) {
    if (!bApplication(sErreur)) return nullptr;
    const size_t nPoint = sNom.find('.');
    const std::string sFenetre = sNom.substr(0, nPoint);
    auto* piGate = static_cast<IObjGate*>(Boutique()->pQueryProxy(OBJGATE_PROXY, OBJGATE_COMPOSANTE, OBJGATE_NOM, nullptr));
    if (!piGate) return sErreur = "the GUI module's gate is not there", nullptr;
    struct CLibereGate {
        IObjGate* p;
        ~CLibereGate() { p->Release(); }
    } clGate{piGate};
    void* pObjet = piGate->pclGetObjectFromName(sVersLarge(sFenetre).c_str(), nullptr);
    if (!pObjet) return sErreur = "no open window " + sFenetre, nullptr;
    if (nPoint != std::string::npos) {
        pObjet = piGate->pclGetObjectFromName(sVersLarge(sNom.substr(nPoint + 1)).c_str(), pObjet);
        if (!pObjet) return sErreur = "no control " + sNom.substr(nPoint + 1) + " in the window " + sFenetre, nullptr;
    }
    // The language function Handle takes the object (the driver hands the
    // module its face) and answers its widget.
    const int nHandle = m_pilote.nGardePointeur(pObjet, CPilote::kPOINTEUR_OBJET_GATE);
    CResultatPilote res;
    std::string sErreurAppel;
    const bool bOk = m_pilote.bAppelle("Handle", {CArgumentPilote::Objet(nHandle)}, res, sErreurAppel);
    m_pilote.Libere(nHandle);
    auto* pWidget = reinterpret_cast<QWidget*>(static_cast<intptr_t>(res.nEntier));
    if (!bOk) return sErreur = sNom + ": Handle: " + sErreurAppel, nullptr;
    if (!bWidgetVivant(pWidget)) return sErreur = sNom + " has no widget", nullptr;
    return pWidget;
}

// clic "Caption" | clic "FEN.CONTROL" [x y]: a press and a release of the
// left button through the control's window at that point (the middle by
// default), once the window's loop runs.
bool CCommandesQt::bClic(const std::string& sArguments, std::string& sResultat, std::string& sErreur) {
    std::string sTexte, sReste;
    if (!bTexteEntreGuillemets(sArguments, sTexte, sReste))
        return sErreur = "expected clic \"Caption\", clic \"FEN.CONTROL\" or clic \"FEN.CONTROL\" x y", false;
    sTexte = sSansEchappements(sTexte);
    if (!bApplication(sErreur)) return false;
    QWidget* pCible = nullptr;
    bool bPoint = false;
    QPoint pt;
    if (bEstNomComplet(sTexte)) {
        if (!sReste.empty()) {
            const size_t b = sReste.find(' ');
            int x = 0, y = 0;
            if (b == std::string::npos || !bEntier(sReste.substr(0, b), x) || !bEntier(sSansBlancs(sReste.substr(b)), y))
                return sErreur = "expected clic \"FEN.CONTROL\" x y (two integers), not " + sReste, false;
            pt = QPoint(x, y);
            bPoint = true;
        }
        pCible = pWidgetDeNom(sTexte, sErreur);
        if (!pCible) return false;
        if (bPoint && !QRect(QPoint(0, 0), pCible->size()).contains(pt))
            return sErreur = "the point (" + std::to_string(pt.x()) + ", " + std::to_string(pt.y()) + ") is outside " +
                             sTexte + " (" + std::to_string(pCible->width()) + " x " +
                             std::to_string(pCible->height()) + ")", false;
    } else {
        if (!sReste.empty()) return sErreur = "a point takes a control's name (clic \"FEN.CONTROL\" x y)", false;
        const QString sLibelle = QString::fromStdString(sTexte);
        for (QWidget* p : QApplication::allWidgets()) {
            auto* pBouton = qobject_cast<QAbstractButton*>(p);
            if (pBouton && pBouton->text() == sLibelle) {
                pCible = pBouton;
                break;
            }
        }
        if (!pCible) return sErreur = "no button \"" + sTexte + "\"", false;
    }
    QPointer<QWidget> pWidget = pCible;
    const bool bParFenetre = bEstNomComplet(sTexte);
    Poste(m_pEtat, "clic " + sArguments, [pWidget, pt, bPoint, bParFenetre](CEtat& etat, std::string& sErreur) {
        if (!pWidget) return sErreur = "the control went before the window's loop ran", false;
        const QPoint ptChamp = bPoint ? pt : QPoint(pWidget->width() / 2, pWidget->height() / 2);
        if (!QRect(QPoint(0, 0), pWidget->size()).contains(ptChamp))
            return sErreur = "the point is outside the control as the window shows it", false;
        QWidget* pHaut = pWidget->window();
        QPointer<QWindow> pFenetre = pHaut->windowHandle();
        const QPoint ptGlobal = pWidget->mapToGlobal(ptChamp);
        // Clicks far enough apart in time never make a double click.
        etat.nHorodatage += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
        if (!bParFenetre || !pFenetre || !pHaut->isVisible()) {
            // A button found by its caption takes the events itself (the
            // focus stays where it is), as does a control of a window that
            // is not shown.
            QMouseEvent clAppui(QEvent::MouseButtonPress, ptChamp, ptGlobal, Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(pWidget, &clAppui);
            if (!pWidget) return true;
            QMouseEvent clRelache(QEvent::MouseButtonRelease, ptChamp, ptGlobal, Qt::LeftButton, Qt::NoButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(pWidget, &clRelache);
            return true;
        }
        Active(pHaut);
        if (!pWidget || !pFenetre) return true;
        // The pointer goes where the user clicks (SourisPosX and SourisPosY
        // read it from the window system).
        QCursor::setPos(ptGlobal);
        const QPointF ptFenetre = pHaut->mapFromGlobal(ptGlobal);
        qt_handleMouseEvent(pFenetre, ptFenetre, ptGlobal, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, etat.nHorodatage);
        if (pFenetre)
            qt_handleMouseEvent(pFenetre, ptFenetre, ptGlobal, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, etat.nHorodatage + 1);
        return true;
    });
    sResultat = "click posted";
    return true;
}

// tape "text": the keys of the text sent to the widget that has the focus
// once the window's loop runs (the focus looked up again for each key: a
// key may move it).
bool CCommandesQt::bTape(const std::string& sArguments, std::string& sResultat, std::string& sErreur) {
    std::string sTexte, sReste;
    if (!bTexteEntreGuillemets(sArguments, sTexte, sReste) || !sReste.empty())
        return sErreur = "expected tape \"text\"", false;
    std::vector<STouche> touches;
    if (!bTouches(QString::fromStdString(sTexte), touches, sErreur)) return false;
    if (!bApplication(sErreur)) return false;
    Poste(m_pEtat, "tape " + sArguments, [touches](CEtat&, std::string&) {
        for (const STouche& t : touches) EnvoieTouche(t);
        return true;
    });
    sResultat = std::to_string(touches.size()) + " key(s) posted";
    return true;
}

// texte: the text the widget that has the focus shows (a line edit's or a
// text edit's), as a user reads it.
bool CCommandesQt::bTexte(const std::string& sArguments, std::string& sResultat, std::string& sErreur) {
    if (!sArguments.empty()) return sErreur = "expected texte", false;
    if (!bApplication(sErreur)) return false;
    QWidget* pFocus = pFocusApplication();
    QString s;
    if (auto* pLigne = qobject_cast<QLineEdit*>(pFocus))
        s = pLigne->text();
    else if (auto* pTexte = qobject_cast<QTextEdit*>(pFocus))
        s = pTexte->toPlainText();
    else
        return sErreur = std::string("the widget that has the focus shows no text (") +
                         (pFocus ? pFocus->metaObject()->className() : "none") + ")", false;
    sResultat = "\"" + s.toStdString() + "\"";
    return true;
}

// photo "FEN[.CONTROL]" "file.png": the widget drawn as the window shows it
// (QWidget::grab) once the window's loop runs, written as a PNG file; the
// file is opened at the line, so that a path that cannot be written fails
// there.
bool CCommandesQt::bPhoto(const std::string& sArguments, std::string& sResultat, std::string& sErreur) {
    std::string sNom, sReste, sChemin, sFin;
    if (!bTexteEntreGuillemets(sArguments, sNom, sReste) || !bTexteEntreGuillemets(sReste, sChemin, sFin) ||
        !sFin.empty())
        return sErreur = "expected photo \"FEN\" \"file.png\" or photo \"FEN.CONTROL\" \"file.png\"", false;
    sNom = sSansEchappements(sNom);
    sChemin = sSansEchappements(sChemin);
    if (sChemin.empty()) return sErreur = "photo: no file name", false;
    QWidget* p = pWidgetDeNom(sNom, sErreur);
    if (!p) return false;
    auto pFichier = std::make_shared<QFile>(QString::fromStdString(sChemin));
    if (!pFichier->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return sErreur = "cannot write " + sChemin + ": " + pFichier->errorString().toStdString(), false;
    QPointer<QWidget> pWidget = p;
    Poste(m_pEtat, "photo " + sArguments, [pWidget, pFichier, sChemin](CEtat&, std::string& sErreur) {
        if (!pWidget) return sErreur = "the widget went before the window's loop ran", false;
        const QImage img = pWidget->grab().toImage();
        const bool bOk = !img.isNull() && img.save(pFichier.get(), "PNG") && pFichier->flush();
        pFichier->close();
        if (!bOk) return sErreur = "cannot write the picture to " + sChemin, false;
        return true;
    });
    sResultat = "picture posted";
    return true;
}

}  // namespace kvhost
