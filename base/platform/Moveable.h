// The mark of a move: a class that hands its storage over takes a
// moveable_t<T> in a constructor or assignment, and leaves the source empty.
#pragma once

template <typename T>
struct moveable_t {
    T& r;
};
