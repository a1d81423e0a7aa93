#pragma once
// The ticket generator as a program: its three windows on this build's
// window back-end; returns the exit status once the main menu closes.
namespace tivra {

int RunTivra();

}  // namespace tivra
