// SPDX-License-Identifier: MIT
#pragma once

// The program's accessibility rules: the roles, names and actions that
// screen readers get where Qt would give false ones (see Accessibility.cpp).
namespace Accessibility {

// Installs the rules, once. The window kit's builders and the custom
// controls call it; a window or test that makes controls of its own can call
// it too.
void install();

// Marks a push button that opens a page: screen readers see a link named by
// its caption, with a press action that clicks it.
inline constexpr char OpensPageProperty[] = "vxOpensPage";

} // namespace Accessibility
