/*
 * Builds the sound parts of both recorders while they load: each Init ends in InitRecorder, which
 * adds an audio source and, if asked, an echo filter to the model.
 */
#include "items/play/RecorderItem.h"

#include "core/ZPTransform.h"
#include "items/framework/CheckArea.h"

namespace items {

void RecorderItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  InitRecorder(true);
}

void RecorderItem::InitRecorder(bool withEcho) {
  // Without a model the audio source, sprite and light references stay empty.
  if (!model) return;
  audioSource = model->AddComponent<engine::AudioSource>();
  audioSource->SetPlayOnAwake(false);
  audioSource->SetPitch(PITCH);
  if (withEcho) model->AddComponent<engine::AudioEchoFilter>()->delay = ECHO_DELAY;
  spriteRenderer = model->GetComponent<engine::SpriteRenderer>();
  lightTrans = FindModelChild("Light");
}

void RecorderBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // A 1 anywhere in the text counts, so "10" also switches the echo off; with no item data the
  // echo stays.
  const bool noEcho = itemData() && itemData()->scriptParams.find('1') != std::string::npos;
  InitRecorder(!noEcho);
}

void RecorderBItem::SetIsRecord(bool value) {
  isRecord = value;
  lightTimer = 0.0f;
  core::ZPTransform::SetObjectActive(lightTrans.Get(), true);
}

}  // namespace items
