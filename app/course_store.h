#pragma once

// Where the training courses keep what they win and read their lesson
// lists: the user store.
class CourseStore {
 public:
  virtual ~CourseStore() = default;
  // Certificate n earned today.
  virtual void EarnCertificate(int n) = 0;
  virtual bool SaveAll() = 0;
  // The joseki lessons of the settings' strategy; true when read whole.
  virtual bool LoadJosekiLessons() = 0;
  virtual void FreeJosekiLessons() = 0;
};
