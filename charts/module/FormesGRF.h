// The three forms of a chart language function, written once.
//
// A chart function is written as its worker, a member of CGRF named after
// the function with a leading underscore that takes the chart (Graphe&)
// and the function's other arguments, plus one line in CGRF's declaration:
//
//     GRF_FORMES(int, grType, AUCUN, 0, 2)
//
// naming the result type, the function, its protocol word and its empty
// results by name and through a control. The line declares both forms:
//   - by name, grType(const wchar_t* pszNom, ...): the chart of that name;
//     none raises 60006 and answers the empty result by name;
//   - by control, grType(IGraphe* piGraphe, ...): the chart behind the chart
//     control's interface; a null interface or one without a chart answers
//     the empty result through a control and raises nothing.
// Several syntaxes of one function with different words or results each get
// a line with a condition on their count of further arguments:
//
//     GRF_FORMES_SI(int, grType, AUCUN, 0, 2, sizeof...(A) == 0)
//     GRF_FORMES_SI(void, grType, PROTOCOLE, , , sizeof...(A) == 1)
//
// The protocol words say what follows the worker:
//   PROTOCOLE  the pending-error protocol: a chart whose pending error is not
//              60000 raises it and is reset to 60000;
//   LEVE       the worker raises its errors itself, at once;
//   ATTENTE    the worker only records its code on the chart;
//   AUCUN      the function never looks at the pending error.
// The chart is looked up again (by the name, or through the interface)
// before the protocol: a worker that runs application code or changes the
// kind may have deleted or replaced the object.
#pragma once
#include <type_traits>
#include <utility>

class Graphe;
class IGraphe;

enum class EProtocoleGRF { PROTOCOLE, LEVE, ATTENTE, AUCUN };

// The chart interface a chart-control argument of a stub points at (the
// frame slot holding the control's IControleGraphe pointer); null for a null
// reference or a control without a chart.
IGraphe* GRF_piGrapheDeControle(void* pArgument);

#define GRF_FORMES_SI(R, nom, protocole, videNom, videControle, condition)                                      \
    template <typename... A>                                                                                    \
        requires(condition)                                                                                     \
    R nom(const wchar_t* pszNom, A&&... a) {                                                                    \
        return this->template tParNom<R>(                                                                       \
            pszNom, EProtocoleGRF::protocole, [&]() -> R { return videNom; },                                   \
            [&](Graphe& clGraphe) -> R { return this->_##nom(clGraphe, std::forward<A>(a)...); });             \
    }                                                                                                           \
    template <typename... A>                                                                                    \
        requires(condition)                                                                                     \
    R nom(IGraphe* piGraphe, A&&... a) {                                                                        \
        return this->template tParControle<R>(                                                                  \
            piGraphe, EProtocoleGRF::protocole, [&]() -> R { return videControle; },                            \
            [&](Graphe& clGraphe) -> R { return this->_##nom(clGraphe, std::forward<A>(a)...); });             \
    }

#define GRF_FORMES(R, nom, protocole, videNom, videControle) \
    GRF_FORMES_SI(R, nom, protocole, videNom, videControle, true)
