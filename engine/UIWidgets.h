#pragma once
// Every UI widget in one include: Image, Text, Button, InputField, Slider (namespace
// engine::ui), with the canvas layer and the event layer.
#include "engine/UI.h"
#include "engine/UIButton.h"
#include "engine/UIEvents.h"
#include "engine/UIImage.h"
#include "engine/UIInputField.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
