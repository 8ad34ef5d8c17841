// SPDX-License-Identifier: MIT
#pragma once
// The main window's controls, under their designer names: the toolbar with its three
// buttons and the port menu, the panel the page sits in, the status bar with its
// instruction. The window wires what they do.
class TForm1;

void AddFormControls(TForm1 &form);
