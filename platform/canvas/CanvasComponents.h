#pragma once
// The canvas layer's component types for templates, and its rect transform ("rect" in a template node).
// Fields by type (every one optional; a field of the wrong kind leaves the component out, logged):
//   "rect" node member   anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y])
//   Canvas               renderMode ("ScreenSpaceOverlay" | "ScreenSpaceCamera"), sortingOrder, planeDistance,
//                        worldCamera (reference)
//   CanvasScaler         referenceResolution ([w, h])
//   CanvasGroup          alpha, interactable, blocksRaycasts          RectMask2D (none)
//   Image                color, raycastTarget, fillAmount, sprite (resource path)
//   Text                 text, color, raycastTarget, fontSize, alignment ("UpperLeft" ... "LowerRight"),
//                        supportRichText
//   TextMesh             text, color, raycastTarget, fontSize, alignment, richText, font (resource path)
//   Button               interactable, targetGraphic (reference)
//   Toggle               interactable, isOn, targetGraphic, graphic (references)
//   Slider               interactable, minValue, maxValue, wholeNumbers, value, fillRect, targetGraphic
//   InputField           interactable, characterLimit, text, textComponent, placeholder (references)
//   ScrollRect           horizontal, vertical, content, viewport (references)
//   VerticalLayoutGroup, HorizontalLayoutGroup   padding ({left, right, top, bottom}), spacing,
//                        childControlWidth, childControlHeight
// Colours are [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA". References are bound as TemplateBinding.h says.
namespace canvas {

// Registers every type above (once; later calls do nothing) and installs the graphic raycaster's hit test.
void RegisterComponents();

}  // namespace canvas
