#pragma once

namespace tessara {

// One visitor made of several lambdas, for std::visit: each alternative goes to the lambda
// that takes it.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace tessara
